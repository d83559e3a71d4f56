/*
 * Supplies a sequence editor and two tool windows that are just complete enough for tests to open,
 * switch and close them. The fixture enters them in the class factory, whose earlier rows
 * TShellTest puts back when the test ends. Open turns a caption into a key and has the editor
 * opened for it. The editor's flags then let a test make it refuse to leave its object or to be
 * closed.
 */
#pragma once

#include "metadata/sequences/sequence.h"
#include "shell/support/shell_test.h"
#include "shell/windows/object_window.h"
#include "shell/windows/tool_window.h"

namespace quillon::test {

class TfmSampleSequence : public TfmBaseDBDependObject {
public:
    TfmSampleSequence()
    {
        Lay(paClient, Flush{pcMain});
        Lay(pcMain->AddPage(tsObject), Column{Form{{"&Increment", edIncrement}}});
        pcMain->AddPage(tsDDL);
        // Like a page that the server's version does not offer.
        tsDDL->SetTabVisible(!HidesDDL);
        AddCommands(ngGeneral, {aCompile, aPrint});
        WhenChanged(edIncrement, [this] { SetModified(true); });
    }

    CollectionKind GetObjectKind() const override { return CollectionKind::Sequences; }
    /// Like an editor whose data is still being fetched, the window may refuse to leave its object.
    bool CanSelectObject(const TObjectKey& object) const override
    {
        // Busy is asked first, so a busy editor refuses even an object that the base class would
        // accept.
        return !Busy && TfmBaseDBDependObject::CanSelectObject(object);
    }
    bool CompileObject() override
    {
        // SetModified(false) comes last: when ApplyChanges throws, it is skipped and the input
        // still counts as modified.
        return RunReportingErrors([this] {
            Sequence().GetProperties().IncrementBy = edIncrement->text();
            Sequence().ApplyChanges();
            SetModified(false);
        });
    }

    CONTROL(TPageControl, pcMain);
    CONTROL(TTabSheet, tsObject, "Sequence");
    CONTROL(TTabSheet, tsDDL, "DDL");
    CONTROL(QLineEdit, edIncrement);
    bool Busy = false;
    // Read only in the constructor, so a test sets it before it opens the editor. Being static, it
    // outlives the window and has to be set back.
    static inline bool HidesDDL = false;
    /// Like an editor that asks once more before its input is lost, and is told no.
    bool RefusesDiscard = false;
    bool ConfirmDiscardOnClose() override { return !RefusesDiscard; }

private:
    // Needs an edited object: the pointer is dereferenced unchecked, and an object of another type
    // makes the cast throw std::bad_cast.
    TOraSequence& Sequence() const { return dynamic_cast<TOraSequence&>(*GetEditedObject()); }
    TPageControl* GetPageControl() const override { return pcMain; }
    void RefreshContents() override
    {
        // The field is filled after the refresh, so that it shows the server's present value.
        Sequence().Refresh();
        edIncrement->setText(Sequence().GetProperties().IncrementBy);
    }
};

template <CollectionKind Kind>
class TfmSampleTool : public TfmBaseDBDependTool {
public:
    CollectionKind GetObjectKind() const override { return Kind; }
    bool ClosesWithDatabase() const override { return Kind != CollectionKind::SqlScript; }
};

class TSampleWindowsTest : public TShellTest {
protected:
    TSampleWindowsTest()
    {
        ClassFactory().RegisterEditor(ObjectKind::Sequence, EditorRowOf<TfmSampleSequence>());
        ClassFactory().Register<TfmSampleTool<CollectionKind::SqlEditor>>(WindowId::SqlEditor);
        ClassFactory().Register<TfmSampleTool<CollectionKind::SqlScript>>(WindowId::SqlScript);
    }

    /// The key of a sequence given as OWNER.NAME.
    TObjectKey Key(const QString& caption = "SCOTT.EMP_SEQ", TOraDatabase* database = nullptr)
    {
        // "SCOTT.EMP_SEQ" gives the name EMP_SEQ and the owner SCOTT. Without a dot the name is
        // empty and the whole text becomes the owner.
        return {database ? database : &Database, ObjectKind::Sequence, caption.section('.', 1),
                caption.section('.', 0, 0)};
    }

    TfmSampleSequence* Open(const QString& caption = "SCOTT.EMP_SEQ", TOraDatabase* database = nullptr)
    {
        return OpenObjectWindow<TfmSampleSequence>(Key(caption, database));
    }

    QStringList Buttons() const
    {
        QStringList captions;
        for (int i = 0; i < Windows.GetCount(); ++i)
            captions += Windows.GetButton(i)->text();
        return captions;
    }
};

} // namespace quillon::test
