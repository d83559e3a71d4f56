#pragma once

#include "netconfig/config_window.h"
#include "netconfig/profile_controls.h"

namespace quillon {

/// The editor of sqlnet.ora. Parameters that it has no control for stay in the file, and can be edited as text.
class TfmSqlNetFileView : public TfmConfigFileView {
public:
    explicit TfmSqlNetFileView(bool modal = false);

    CollectionKind GetObjectKind() const override { return CollectionKind::SqlNetEditor; }

private:
    void SetupHelpContext() override;
    void ParseText(const QString& text) override { m_model.LoadFromText(text); }
    QString ModelToText() override { return m_model.Text(); }
    void ShowModel() override;
    void PostEditors() override;

    TLayoutItem GeneralPage();
    TLayoutItem NamingPage();
    TLayoutItem AuthenticationPage();
    TLayoutItem RadiusPage();
    TLayoutItem EncryptionPage();
    TLayoutItem AccessRightsPage();
    TLayoutItem SslPage();
    TLayoutItem WalletGroup();
    TLayoutItem UtilitiesPage();
    /// Lets Move Up and Move Down work on the list.
    TValuesList* Ordered(TValuesList* list, const QString& caption);

    CONTROL(TTabSheet, tsNaming, "&Naming");
    CONTROL(TTabSheet, tsSecurity, "Oracle Advanced Securit&y");
    CONTROL(TTabSheet, tsUtilities, "&Utilities");
    CONTROL(TPageControl, pcNaming);
    CONTROL(TPageControl, pcAuthentication);
    CONTROL(TPageControl, pcAuthProps);
    CONTROL(TAddressListFrame, frmAddressList);

    TSqlNetParser m_model;
    TProfileControls m_make{*this, m_model, [this] { ModelChanged(); }};
};

/// An empty home name stands for TNS_ADMIN, or else the default home. See OpenConfigFileWindow().
bool ShowSqlNetEditor(const QString& homeName, bool modal);

} // namespace quillon
