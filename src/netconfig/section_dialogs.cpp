/*
 * Fills small dialogs from sections of an Oracle Net file and writes the edits back. A constructor
 * lays its controls through LayDialog(), fills them, and connects the handlers that could
 * overwrite them only afterwards. OK reaches Accept(), which gathers names and values and, except
 * for the balancing options, hands them to SetFields(), where unchanged values drop out and the
 * others are tried on a scratch section first. The sections are held by reference, so they must
 * live until Accept() has run.
 */
#include "netconfig/section_dialogs.h"

#include "foundation/text.h"
#include "netconfig/section_grid.h"
#include "netfiles/errors.h"
#include "netfiles/parameter.h"

namespace quillon {
namespace {

using TValues = QList<std::pair<QString, QString>>;

/// Tries the changed values on the scratch section first, so that a refused one leaves the target whole.
void SetFields(TSimpleSection& target, TSimpleSection&& scratch, TValues values)
{
    // A value that comes back just as the section has it drops out here, so it is neither checked
    // again nor rewritten.
    values.removeIf([&](const auto& value) { return target.Field(value.first).Get() == value.second; });
    for (TSimpleSection* section : {&scratch, &target}) {
        for (const auto& [name, value] : values)
            SetOrClear(section->Field(name), value.trimmed());
    }
}

/// The item takes the file's spelling, so that a choice that is left alone changes nothing.
void ShowKeyword(QComboBox& combo, const QString& keyword)
{
    // MatchFixedString ignores letter case, so "dedicated" in the file finds the item "Dedicated".
    // A keyword that matches no item becomes an item itself, which the second search then finds.
    if (combo.findText(keyword, Qt::MatchFixedString) < 0)
        combo.addItem(keyword);
    combo.setCurrentIndex(combo.findText(keyword, Qt::MatchFixedString));
    // Only the item of the file's keyword gets data, which is how KeywordOf() tells it from the
    // others.
    combo.setItemData(combo.currentIndex(), keyword);
}

QString KeywordOf(const QComboBox& combo)
{
    // With "dedicated" in the file, leaving the choice alone returns "dedicated", which
    // SetFields() drops as unchanged, while picking "Shared" returns "SHARED".
    return combo.currentData().isValid() ? combo.currentData().toString() : combo.currentText().toUpper();
}

QString ParameterCaption(const QString& parameter)
{
    static const QHash<QString, const char*> captions{{"HOST", "Host"},     {"PORT", "Port"}, {"KEY", "Key"},
                                                      {"SERVER", "Server"}, {"PIPE", "Pipe"}, {"SERVICE", "Service"}};
    // The name is empty where a protocol has fewer than two parameters, since QList::value() gives
    // an empty string past the end.
    return parameter.isEmpty() ? QString() : Tr(captions.value(parameter));
}

} // namespace

bool IsSwitchedOn(const QString& value, bool byDefault)
{
    // Any other text counts as off, even where the default is on.
    return value.isEmpty() ? byDefault : QStringList{"ON", "YES", "TRUE"}.contains(value, Qt::CaseInsensitive);
}

void TfmSectionDialog::LayDialog(const QString& caption, const TLayoutItem& content)
{
    SetCaption(caption);
    SetDefaultSize(380, 0);
    Lay(this, Column{content, Stretch{}, frmOkCancel});
    frmOkCancel->buHelp->hide();
    // LayDialog() runs inside the derived constructors, but Accept() is called only at the click,
    // when the derived dialog is complete.
    WhenClicked(frmOkCancel->buOK, [this] { Accept(); });
}

// TfmProtocolOptions

TfmProtocolOptions::TfmProtocolOptions(TAddressSection& address) : m_address(address)
{
    LayDialog("Protocol options", Form{{"Protocol", cbProtocol}, {laHost, edHost}, {laPort, edPort}});
    Localizer.Exclude(laHost);
    Localizer.Exclude(laPort);
    // An item's index is taken as the AddressProtocol value, so the items must keep the order of
    // that enum, with Other right after the six listed ones. The extra item has to exist before
    // its index is selected.
    if (address.ProtocolKind() == AddressProtocol::Other)
        cbProtocol->addItem(address.ProtocolName());
    cbProtocol->setCurrentIndex(static_cast<int>(address.ProtocolKind()));
    // Called by hand, as the handler is not connected yet. It clears both editors, so the values
    // of the address go in after it.
    ProtocolChanged();
    const QStringList parameters = ProtocolParameters(Protocol());
    edHost->setText(address.Value(parameters.value(0)));
    edPort->setText(address.Value(parameters.value(1)));
    edHost->selectAll();
    SetActiveControl(edHost);
    WhenChanged(cbProtocol, [this] { ProtocolChanged(); });
}

// Shows an editor for each of up to two parameters of the protocol. What was typed for the former
// protocol is lost, and a second parameter gets a preset only if PORT is among the parameters.
void TfmProtocolOptions::ProtocolChanged()
{
    const QStringList parameters = ProtocolParameters(Protocol());
    laHost->setText(ParameterCaption(parameters.value(0)));
    laHost->setVisible(!parameters.isEmpty());
    edHost->setVisible(!parameters.isEmpty());
    laPort->setText(ParameterCaption(parameters.value(1)));
    laPort->setVisible(parameters.size() > 1);
    edPort->setVisible(parameters.size() > 1);
    edHost->clear();
    edPort->setText(parameters.contains("PORT") ? "1521" : "");
}

void TfmProtocolOptions::Accept()
{
    TValues values;
    for (const QString& parameter : ProtocolParameters(Protocol())) {
        // The list is still empty at the first parameter, which therefore reads edHost; the second
        // reads edPort. Both are checked before any section is touched.
        values.append({parameter, (values.isEmpty() ? edHost : edPort)->text().trimmed()});
        if (values.back().second.isEmpty())
            RaiseIllegalValue(parameter);
    }
    if (Protocol() == m_address.ProtocolKind()) {
        SetFields(m_address, TAddressSection(Protocol()), values);
        return;
    }

    // The buffer sizes have no editors here, so they are carried over from the old address, or a
    // change of protocol would lose them.
    values.append({{"RECV_BUF_SIZE", m_address.RecvBufSize.Get()}, {"SEND_BUF_SIZE", m_address.SendBufSize.Get()}});
    // The trial takes all the values before the list gets a new address, so that a refused value
    // leaves the list as it was.
    TAddressSection trial(Protocol());
    SetFields(trial, TAddressSection(Protocol()), values);
    auto& list = static_cast<TAddressListSection&>(*m_address.Parent());
    // Read before DeleteAddress(), after which m_address must not be used.
    const qsizetype index = m_address.Index();
    TAddressSection& replacement = list.AddAddress(Protocol());
    SetFields(replacement, std::move(trial), values);
    list.DeleteAddress(index);
    replacement.MoveTo(index);
}

// TfmBalancingOptions

TfmBalancingOptions::TfmBalancingOptions(TBalancedNode& section)
    : m_section(section), m_balancedByDefault(dynamic_cast<TNetServiceSection*>(&section) != nullptr)
{
    LayDialog("Balancing options", Column{chBNet8, Gap{}, rbTryTurns, rbTryRandom, rbTrySel, rbUseTurns, rbUseFirst});
    // SOURCE_ROUTE outranks the other two switches. Without it, failover and balancing together
    // give rbTryRandom, failover alone rbTryTurns, balancing alone rbTrySel, and neither
    // rbUseFirst.
    const bool balanced = IsSwitchedOn(section.Field("LOAD_BALANCE").Get(), m_balancedByDefault);
    if (IsSwitchedOn(section.Field("SOURCE_ROUTE").Get()))
        rbUseTurns->setChecked(true);
    else if (IsSwitchedOn(section.Field("FAILOVER").Get(), true))
        (balanced ? rbTryRandom : rbTryTurns)->setChecked(true);
    else
        (balanced ? rbTrySel : rbUseFirst)->setChecked(true);

    EnableWhen({rbTryRandom, rbTrySel, rbUseFirst}, [this] { return !chBNet8->isChecked(); });
    // The button selected so far may be one that has just been disabled, so the choice moves to
    // one that stays enabled.
    WhenChanged(chBNet8, [this] {
        if (chBNet8->isChecked())
            rbTryTurns->setChecked(true);
    });
}

void TfmBalancingOptions::Accept()
{
    // A switch that equals its default is removed instead of written. For rbUseTurns with
    // balancing on by default, the section gets FAILOVER=OFF, LOAD_BALANCE=OFF and
    // SOURCE_ROUTE=ON.
    const auto store = [this](const char* parameter, bool on, bool byDefault) {
        SetOrClear(m_section.Field(parameter), on == byDefault ? "" : on ? "ON" : "OFF");
    };
    store("FAILOVER", rbTryTurns->isChecked() || rbTryRandom->isChecked(), true);
    store("LOAD_BALANCE", rbTryRandom->isChecked() || rbTrySel->isChecked(), m_balancedByDefault);
    store("SOURCE_ROUTE", rbUseTurns->isChecked(), false);
}

// TfmFailoverMode

TfmFailoverMode::TfmFailoverMode(TFailOverMode& mode) : m_mode(mode)
{
    LayDialog("Failover Mode", Form{{"Backup", edBackup}, {"Type", cbType}, {"Method", cbMethod}});
    // KeywordOf() may store an item's text, so a translated item would put a translated word into
    // the file.
    Localizer.Exclude(cbType);
    Localizer.Exclude(cbMethod);
    edBackup->setText(mode.Backup.Get());
    ShowKeyword(*cbType, mode.Type.Get());
    ShowKeyword(*cbMethod, mode.Method.Get());
}

void TfmFailoverMode::Accept()
{
    SetFields(m_mode, TFailOverMode(),
              {{"BACKUP", edBackup->text()}, {"TYPE", KeywordOf(*cbType)}, {"METHOD", KeywordOf(*cbMethod)}});
}

// TfmConnectData

TfmConnectData::TfmConnectData(TConnectDataSection& data) : m_data(data)
{
    LayDialog("Connect Data", Column{
                                  chNet8,
                                  Form{{laServiceName, edServiceName},
                                       {"Failover mode", peFailover},
                                       {"Global name", edGlobalName},
                                       {"Instance name", edInstanceName},
                                       {"RDB database", edRDB},
                                       {"Server", cbServer},
                                       {"Presentation", edPresentation}},
                                  chHS,
                              });
    Localizer.Exclude(laServiceName);
    Localizer.Exclude(cbServer);
    const auto relabel = [this] { laServiceName->setText(chNet8->isChecked() ? Tr("SID") : Tr("Service name")); };
    // A section without a service name opens in SID mode, even if it has no SID either.
    chNet8->setChecked(data.ServiceName.IsEmpty());
    relabel();
    edServiceName->setText(chNet8->isChecked() ? data.Sid.Get() : data.ServiceName.Get());
    edGlobalName->setText(data.GlobalName.Get());
    edInstanceName->setText(data.InstanceName.Get());
    edRDB->setText(data.RdbDatabase.Get());
    ShowKeyword(*cbServer, data.Server.Get());
    edPresentation->setText(data.Presentation.Get());
    chHS->setChecked(SameText(data.HS.Get(), "OK"));

    // Copied past the checks, as the file's values were.
    TOraFileParameter holder;
    // The failover dialog works on this copy, so its OK alone leaves m_data untouched; Accept()
    // passes the copy on.
    data.FailoverMode.SaveToParameter(holder);
    m_failover.LoadFromParameter(&holder);
    peFailover->setText(m_failover.AsText());

    SetActiveControl(edServiceName);
    WhenChanged(chNet8, relabel);
    When(peFailover, &TButtonEdit::ButtonClicked, [this] {
        RunDialog<TfmFailoverMode>(m_failover);
        peFailover->setText(m_failover.AsText());
    });
}

void TfmConnectData::Accept()
{
    // If the box still says what the file said, the old HS text is passed back and drops out as
    // unchanged. An "ok" thus keeps its spelling, and a value other than OK survives an unchecked
    // box that nobody touched.
    const bool wasHeterogeneous = SameText(m_data.HS.Get(), "OK");
    SetFields(m_data, TConnectDataSection(),
              {{chNet8->isChecked() ? "SID" : "SERVICE_NAME", edServiceName->text()},
               {"GLOBAL_NAME", edGlobalName->text()},
               {"INSTANCE_NAME", edInstanceName->text()},
               {"RDB_DATABASE", edRDB->text()},
               {"SERVER", KeywordOf(*cbServer)},
               {"PRESENTATION", edPresentation->text()},
               {"HS", chHS->isChecked() == wasHeterogeneous ? m_data.HS.Get() : QString(wasHeterogeneous ? "" : "OK")},
               {"BACKUP", m_failover.Backup.Get()},
               {"TYPE", m_failover.Type.Get()},
               {"METHOD", m_failover.Method.Get()}});
}

} // namespace quillon
