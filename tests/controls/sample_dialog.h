#pragma once

// The dialog of src/controls/README.md.

#include "controls/kit.h"

namespace quillon::test {

struct TSequenceValues {
    QString Name;
    qint64 Increment = 1;
    bool NoCache = false;
    int CacheSize = 20;
    int Order = 0;
};

class TfmSampleSequence : public TKeshBaseForm {
public:
    explicit TfmSampleSequence(TSequenceValues& values)
    {
        SetCaption("Sequence");
        Lay(this, Column{
                      Form{{"&Name", edName}, {"&Increment", seIncrement}},
                      Row{Group{"Cache", Column{chCache, Indented{Row{"&Size", seCacheSize}}}}, rgOrder},
                      Stretch{},
                      Row{Stretch{}, buOK, buCancel},
                  });

        Bind(edName, values.Name);
        Bind(seIncrement, values.Increment);
        Bind(chCache, Inverted(values.NoCache));
        Bind(seCacheSize, values.CacheSize);
        Bind(rgOrder, values.Order);
        Bindings.Load();

        EnableWhen(seCacheSize, chCache);
        EnableWhen(buOK, [this] { return !edName->text().isEmpty(); });
        WhenExecuted(aRevert, [this] { Bindings.Load(); });
        WhenClicked(buOK, [this] { Accept(); });
    }

private:
    void Accept()
    {
        if (seIncrement->Value() == 0)
            throw EError(Tr("The increment cannot be zero."));
        Bindings.Store();
    }

    CONTROL(QLineEdit, edName);
    CONTROL(TSpinEdit, seIncrement, -1000, 1000);
    CONTROL(QCheckBox, chCache, "&Keep values in memory");
    CONTROL(TSpinEdit, seCacheSize, 2, 100000);
    CONTROL(TRadioGroup, rgOrder, "Order", QStringList{"Any", "As requested"});
    CONTROL(QPushButton, buOK, "OK", with::Result(ModalResult::Ok), with::Default);
    CONTROL(QPushButton, buCancel, "Cancel", with::Result(ModalResult::Cancel));
    COMMAND(aRevert, "Revert", "edit-undo", "F5");
};

} // namespace quillon::test
