#pragma once

// The small dialogs behind the buttons of the grids' cells. Each changes its section only on OK, and only when the
// model takes all of its values.

#include "controls/editors/button_edit.h"
#include "controls/kit.h"
#include "netfiles/tnsnames.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

/// Whether a switch of an Oracle Net file is on; an absent one has the default.
bool IsSwitchedOn(const QString& value, bool byDefault = false);

class TfmSectionDialog : public TfmDialog {
protected:
    void LayDialog(const QString& caption, const TLayoutItem& content);
    virtual void Accept() = 0;

private:
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// Another protocol replaces the address with a new one at the same place. An address of a protocol that the model does
/// not know offers that one too, which keeps it as it stands.
class TfmProtocolOptions : public TfmSectionDialog {
public:
    explicit TfmProtocolOptions(TAddressSection& address);

private:
    AddressProtocol Protocol() const { return static_cast<AddressProtocol>(cbProtocol->currentIndex()); }
    void ProtocolChanged();
    void Accept() override;

    CONTROL(QComboBox, cbProtocol, QStringList{"TCP/IP", "TCP/IP with SSL", "SDP", "IPC", "Named Pipes", "SPX"});
    CONTROL(QLabel, laHost);
    CONTROL(QLineEdit, edHost);
    CONTROL(QLabel, laPort);
    CONTROL(QLineEdit, edPort);
    TAddressSection& m_address;
};

class TfmBalancingOptions : public TfmSectionDialog {
public:
    explicit TfmBalancingOptions(TBalancedNode& section);

private:
    void Accept() override;

    CONTROL(QCheckBox, chBNet8, "Use Oracle version 8 and previous compatible syntax");
    CONTROL(QRadioButton, rbTryTurns, "Try to connect via each address by turns until success");
    CONTROL(QRadioButton, rbTryRandom, "Try to connect via each address randomly until success");
    CONTROL(QRadioButton, rbTrySel, "Try to connect via one address selected randomly");
    CONTROL(QRadioButton, rbUseTurns, "Use each address for connection by turns until success");
    CONTROL(QRadioButton, rbUseFirst, "Use only the first address for connection");
    TBalancedNode& m_section;
    /// A list of descriptions is balanced unless it says otherwise.
    const bool m_balancedByDefault;
};

class TfmFailoverMode : public TfmSectionDialog {
public:
    explicit TfmFailoverMode(TFailOverMode& mode);

private:
    void Accept() override;

    CONTROL(QLineEdit, edBackup);
    CONTROL(QComboBox, cbType, QStringList{"", "Session", "Select", "None"});
    CONTROL(QComboBox, cbMethod, QStringList{"", "Basic", "Preconnect"});
    TFailOverMode& m_mode;
};

class TfmConnectData : public TfmSectionDialog {
public:
    explicit TfmConnectData(TConnectDataSection& data);

private:
    void Accept() override;

    CONTROL(QCheckBox, chNet8, "Use Oracle version 8 and previous compatible syntax");
    CONTROL(QLabel, laServiceName);
    CONTROL(QLineEdit, edServiceName);
    CONTROL(TButtonEdit, peFailover, with::ReadOnly);
    CONTROL(QLineEdit, edGlobalName);
    CONTROL(QLineEdit, edInstanceName);
    CONTROL(QLineEdit, edRDB);
    CONTROL(QComboBox, cbServer, QStringList{"", "Dedicated", "Shared"});
    CONTROL(QLineEdit, edPresentation);
    CONTROL(QCheckBox, chHS, "Connect through Heterogeneous Services");
    TConnectDataSection& m_data;
    TFailOverMode m_failover;
};

} // namespace quillon
