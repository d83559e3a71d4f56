/*
 * Builds the window that edits sqlnet.ora, with pages for general, naming, security and utility
 * parameters. The page functions ask m_make for controls tied to parameters by name or by section,
 * and return layouts that the constructor places on the tabs. From then on m_make carries values
 * between controls and model: ShowModel() fills the controls again, and PostEditors() stops at a
 * text that the model has refused. The preferred servers are the exception, as they sit in an
 * address frame that is refreshed separately.
 */
#include "netconfig/sqlnet_window.h"

#include "controls/core/widget_tree.h"

namespace quillon {
namespace {

// OFF has to stay first, because the trace level choices name no default of their own and so take
// the item at index 0.
const QStringList& TraceLevels()
{
    static const QStringList value{"OFF", "USER", "ADMIN", "SUPPORT"};
    return value;
}

// The encryption and checksum choices find their default here by position, so a change of order
// must be matched in Rejected.
const QStringList& Negotiations()
{
    static const QStringList value{"ACCEPTED", "REJECTED", "REQUESTED", "REQUIRED"};
    return value;
}

// Index of REJECTED in Negotiations(). As the default, it is shown when the parameter is absent,
// and choosing it removes the parameter.
constexpr int Rejected = 1;
/// Only ever shown: the client has a seed of its own.
const QString DefaultSeed = QStringLiteral("default-seed-of-the-Oracle-home");

// What the SSL page offers for selection. A suite that the file names but this list lacks is still
// shown there, so the list need not cover every file.
const QStringList& CipherSuites()
{
    static const QStringList value{
        "ssl_rsa_with_3des_ede_cbc_sha",
        "ssl_rsa_with_rc4_128_sha",
        "ssl_rsa_with_rc4_128_md5",
        "ssl_rsa_with_des_cbc_sha",
        "ssl_dh_anon_with_3des_ede_cbc_sha",
        "ssl_dh_anon_with_rc4_128_md5",
        "ssl_dh_anon_with_des_cbc_sha",
        "ssl_rsa_export_with_rc4_40_md5",
        "ssl_rsa_export_with_des40_cbc_sha",
        "ssl_dh_anon_export_with_rc4_40_md5",
        "ssl_dh_anon_export_with_des40_cbc_sha",
    };
    return value;
}

} // namespace

// The page functions run here, while the window is under construction, and the controls they make
// keep referring to m_model and m_make for as long as the window lives.
TfmSqlNetFileView::TfmSqlNetFileView(bool modal) : TfmConfigFileView(modal, "Profile Parameters", "sqlnet")
{
    tsConstructor->SetCaption("&General");
    Lay(tsConstructor, Scrolled{GeneralPage()});
    // The position of tsBody is read again for each page, since every insertion moves it on by
    // one. Naming, security and utilities thus end up in this order, just before tsBody.
    Lay(Pages->AddPage(tsNaming, tsBody->PageIndex()), NamingPage());
    Lay(Pages->AddPage(tsSecurity, tsBody->PageIndex()), Column{pcAuthentication});
    // The order of these four pages also determines their help contexts, which SetupHelpContext()
    // counts from the page index.
    Lay(pcAuthentication->AddPage("tsAuthentication", "Authentication"), Scrolled{AuthenticationPage()});
    Lay(pcAuthentication->AddPage("tsIntegrity", "Integrity and Encryption"), Scrolled{EncryptionPage()});
    Lay(pcAuthentication->AddPage("tsAccessRights", "TCP/IP Access Rights"), AccessRightsPage());
    Lay(pcAuthentication->AddPage("tsSSL", "SSL"), Scrolled{SslPage()});
    Lay(Pages->AddPage(tsUtilities, tsBody->PageIndex()), Scrolled{UtilitiesPage()});
    // The window opens on the naming page, and the security page on its SSL tab, whatever was
    // added last.
    pcAuthentication->SetActivePageSilently(pcAuthentication->FindPage("tsSSL"));
    Pages->SetActivePageSilently(tsNaming);
    // Connected once all the controls exist. Which section or parameter has changed makes no
    // difference here, so both arguments are dropped.
    m_model.OnChange = [this](const TSimpleSection&, const QString&) { ModelChanged(); };
}

void TfmSqlNetFileView::SetupHelpContext()
{
    // tsSecurity has no entry, because the pages inside it get contexts of their own below.
    const std::pair<QWidget*, int> contexts[] = {
        {this, 4600}, {tsConstructor, 4610}, {tsNaming, 4620}, {tsUtilities, 4640}, {tsBody, 4650}};
    for (const auto& [page, context] : contexts)
        SetHelpContext(page, context);
    // Counted from the position: Authentication gets 4631, Integrity and Encryption 4632, TCP/IP
    // Access Rights 4633 and SSL 4634. A page inserted between them would shift the contexts of
    // those after it.
    for (TTabSheet* page : pcAuthentication->Pages())
        SetHelpContext(page, 4631 + page->PageIndex());
}

void TfmSqlNetFileView::ShowModel()
{
    // Covers only the controls that m_make has made. The address frame is not one of them, hence
    // the second call.
    m_make.ShowValues();
    frmAddressList->ShowAddressLists();
}

void TfmSqlNetFileView::PostEditors()
{
    // The base goes first, so that a text refused while it posts the editors is already known to
    // CheckValues(). That one throws, and so keeps the caller from going on with a refused text
    // still in its control.
    TfmConfigFileView::PostEditors();
    m_make.CheckValues();
}

// Lets the editors' item commands work on the selected side of a dual list, and returns the same
// list so that the call fits inside a layout. A TValuesList overrides neither CanAddItem() nor
// CanDeleteItem(), so the commands can only move its items; adding and removing is done between
// the two sides.
TValuesList* TfmSqlNetFileView::Ordered(TValuesList* list, const QString& caption)
{
    AddItemList(&list->Selected(), list, caption);
    return list;
}

TLayoutItem TfmSqlNetFileView::GeneralPage()
{
    // The bars are made before the controls that depend on them, since a control asks its bar for
    // the selected tab to know which of two parameters it edits. Tracing and logging switch
    // between client and server independently.
    QTabBar* tracing = m_make.Tabs("tcTracing");
    QTabBar* logging = m_make.Tabs("tcLogging");
    // The last argument of a switch is the text for its other state, so "OFF" marks a switch that
    // is on by default: without TRACE_UNIQUE_CLIENT the box is checked, and clearing it writes
    // OFF. Those with "ON", "TRUE" or "YES" start cleared. TRACE_UNIQUE_CLIENT has no server
    // counterpart, so its box ignores the tracing bar.
    return Column{
        Group{"Tracing",
              Form{
                  {tracing},
                  {"Trace level",
                   m_make.Choice("cbTraceLevel", {tracing, "TRACE_LEVEL_CLIENT", "TRACE_LEVEL_SERVER"}, TraceLevels())},
                  {"Trace directory",
                   m_make.Folder("deDirectory", {tracing, "TRACE_DIRECTORY_CLIENT", "TRACE_DIRECTORY_SERVER"})},
                  {"Trace file name", m_make.File("feFile", {tracing, "TRACE_FILE_CLIENT", "TRACE_FILE_SERVER"})},
                  {m_make.Switch("chUnique", "Client trace file name should be unique", "TRACE_UNIQUE_CLIENT", "OFF")},
              }},
        Group{"Logging",
              Form{
                  {logging},
                  {"Log directory",
                   m_make.Folder("deLogDirectory", {logging, "LOG_DIRECTORY_CLIENT", "LOG_DIRECTORY_SERVER"})},
                  {"Log file name", m_make.File("feLogFile", {logging, "LOG_FILE_CLIENT", "LOG_FILE_SERVER"})},
              }},
        Group{"Routing",
              Row{
                  m_make.Switch("chUseDedicatedServer", "Always use a dedicated server", "USE_DEDICATED_SERVER", "ON"),
                  m_make.Switch("chUseCMan", "Route the client to a Connection Manager protocol address", "USE_CMAN",
                                "TRUE"),
              }},
        Group{"Advanced",
              Form{
                  {"Client registration ID", m_make.Text("edClientRegId", "SQLNET.CLIENT_REGISTRATION")},
                  {"Wait duration for active connection probe",
                   m_make.Number("seExpireTime", "SQLNET.EXPIRE_TIME", 0, 0)},
                  {m_make.Switch("chDisableOOB", "Disable Out-of-Band break messages", "DISABLE_OOB", "ON"),
                   m_make.Switch("chBequeathDetach", "Disable signal handling for Unix", "BEQUEATH_DETACH", "YES")},
              }},
    };
}

TLayoutItem TfmSqlNetFileView::NamingPage()
{
    // The first list holds what can be selected, the second what is shown as selected when the
    // file has no such parameter. Selecting just those defaults removes the parameter again.
    TValuesList* methods = Ordered(m_make.List("dlMethods", &m_model.Names.DirectoryPath,
                                               {"TNSNAMES", "LDAP", "ONAMES", "HOSTNAME", "EZCONNECT", "CDS", "NIS"},
                                               {"TNSNAMES", "ONAMES", "HOSTNAME"}),
                                   GetLocalizedText("sNamingMethods", "Naming Methods"));

    Lay(pcNaming->AddPage("tsPreferredServers", "Preferred Servers"), Column{Grow{frmAddressList}});
    // The frame asks for its container through this function, which here leads to the one list of
    // preferred servers in the model. With a single list there is nothing to choose between, so
    // the list tools are hidden.
    frmAddressList->GetContainer = [this] { return &m_model.Names.PreferredServers; };
    frmAddressList->paListTools->hide();
    // Sections of a grid can be deleted only while there are more than MinimumCount, which is 1
    // unless set. With 0, the last preferred server can go too.
    frmAddressList->tlAddresses->MinimumCount = 0;
    ConnectAddressFrame(frmAddressList, GetLocalizedText("sPreferredServers", "Preferred Servers"));

    // The numbers are the default, the minimum and the maximum. The timeout of 3 may thus run from
    // 1 to 600, while the open connections start at their minimum of 3 and end at 64.
    Lay(pcNaming->AddPage("tsOracleNames", "Oracle Names"),
        Column{
            Form{{"Default domain", m_make.Text("edDomain", "NAMES.DEFAULT_DOMAIN")},
                 {"Wait duration before disconnection from Names server",
                  m_make.Number("seConnectTimeOut", "NAMES.CONNECT_TIMEOUT", 3, 1, 600)}},
            Row{Group{"Resolution persistence",
                      Form{{"Wait duration before connection retry",
                            m_make.Number("seInitialRetryTimeout", "NAMES.INITIAL_RETRY_TIMEOUT", 15, 1, 600)},
                           {"Number of retries per each Names server",
                            m_make.Number("seRequestRetries", "NAMES.REQUEST_RETRIES", 1, 1, 5)}}},
                Group{"Performance",
                      Form{{"Number of connections to a Names server",
                            m_make.Number("seMaxOpenConnections", "NAMES.MAX_OPEN_CONNECTIONS", 3, 3, 64)},
                           {"Initial number of preallocated messages",
                            m_make.Number("seMessagePoolStartSize", "NAMES.MESSAGE_POOL_START_SIZE", 10, 3, 256)}}}},
        });
    Lay(pcNaming->AddPage("tsDCE", "DCE"),
        Form{{"DCE cell name", m_make.Text("edDCEPrefix", "NAMES.DCE.PREFIX", "/../subsys/oracle/names")}});
    // The default is compared in any letter case, so typing SQLNET.MAPS also counts as the default
    // and leaves no parameter in the file.
    Lay(pcNaming->AddPage("tsNIS", "NIS"),
        Form{{"NIS map file name", m_make.File("feNISMetaMap", "NAMES.NIS.META_MAP", "sqlnet.maps")}});
    // The splitter lets the user divide the height between the methods and the pages with their
    // details.
    return Panes{MakeControl<QSplitter>(this, "spNaming", Qt::Vertical),
                 {Grow{Group{"Methods", Column{methods}}}, Grow{pcNaming}}};
}

TLayoutItem TfmSqlNetFileView::AuthenticationPage()
{
    // The section is passed without a tab bar, so this list edits the same parameter at all times.
    // With the parameter absent, BEQ and TCPS are shown as selected.
    TValuesList* methods = m_make.List(
        "dlAuthentication", &m_model.Authentication.Services,
        {"BEQ", "TCPS", "NDS", "NTS", "KERBEROS5", "SECURID", "CYBERSAFE", "IDENTIX", "DCEGSSAPI", "RADIUS"},
        {"BEQ", "TCPS"});
    // The returned list is not needed, as methods is placed in the layout at the end.
    Ordered(methods, GetLocalizedText("sAuthMethods", "Authentication Methods"));

    // The property pages are not tied to the methods selected above: the Kerberos5 parameters, for
    // one, can be edited while KERBEROS5 is not selected. The clock skew has a minimum of 1 and no
    // maximum of its own, so it can go up to the largest int.
    Lay(pcAuthProps->AddPage("tsKerberos", "Kerberos5"),
        Form{
            {"Service name", m_make.Text("edService", "SQLNET.AUTHENTICATION_KERBEROS5_SERVICE")},
            {"Credential cache file",
             m_make.File("feCredentialCache", "SQLNET.KERBEROS5_CC_NAME", "c:\\tmp\\krbcache")},
            {"Configuration file", m_make.File("feConfiguration", "SQLNET.KERBEROS5_CONF", "c:\\krb5\\krb.conf")},
            {"Realm translation file",
             m_make.File("feRealmTranslation", "SQLNET.KERBEROS5_REALMS", "c:\\krb5\\krb.realms")},
            {"Key table", m_make.File("feKeyTable", "SQLNET.KERBEROS5_KEYTAB", "c:\\krb5\\v5srvtab")},
            {"Waiting time before credential expiration",
             m_make.Number("seClockSkew", "SQLNET.KERBEROS5_CLOCKSKEW", 300, 1)},
        });
    Lay(pcAuthProps->AddPage("tsCyberSafe", "CyberSAFE"),
        Form{{"GSSAPI service", m_make.Text("edGSSApiService", "SQLNET.AUTHENTICATION_GSSAPI_SERVICE")}});
    Lay(pcAuthProps->AddPage("tsIdentix", "Identix"),
        Form{
            {"Identix method", m_make.Text("edMethod", "SQLNET.IDENTIX_FINGERPRINT_METHOD")},
            {"Database user", m_make.Text("edDBUser", "SQLNET.IDENTIX_FINGERPRINT_DATABASE_USER")},
            {"Database password", m_make.Secret("edDBPassword", "SQLNET.IDENTIX_FINGERPRINT_DATABASE_PASSWORD")},
            {"Database", m_make.Text("edDatabase", "SQLNET.IDENTIX_FINGERPRINT_DATABASE")},
        });
    Lay(pcAuthProps->AddPage("tsRadius", "RADIUS"), RadiusPage());
    return Column{Grow{Group{"Methods", Column{methods}}}, pcAuthProps};
}

// Lays out the RADIUS parameters. Host, port and retries exist once for each server and follow the
// bar; the others apply to both servers and stay put when the tab changes.
TLayoutItem TfmSqlNetFileView::RadiusPage()
{
    // The first tab goes with the first parameter name of a control and the second with the
    // second, so Primary selects the AUTHENTICATION names and Alternate the ALTERNATE ones. A
    // control has one default for both tabs: an absent alternate host is shown as localhost too.
    QTabBar* servers = m_make.Tabs("tcRadServers", "Primary", "Alternate");
    return Column{
        Row{Group{
                "Servers",
                Form{
                    {servers},
                    {"Host name",
                     m_make.Text("edHostName", {servers, "SQLNET.RADIUS_AUTHENTICATION", "SQLNET.RADIUS_ALTERNATE"},
                                 "localhost")},
                    {"Port", m_make.Text("edPort",
                                         {servers, "SQLNET.RADIUS_AUTHENTICATION_PORT", "SQLNET.RADIUS_ALTERNATE_PORT"},
                                         "1645")},
                    {"Number of connection retries",
                     m_make.Number("seRetries",
                                   {servers, "SQLNET.RADIUS_AUTHENTICATION_RETRIES", "SQLNET.RADIUS_ALTERNATE_RETRIES"},
                                   3, 1)},
                }},
            Form{
                {"RADIUS secret key file", m_make.File("feSecretFile", "SQLNET.RADIUS_SECRET")},
                {"Default keyword",
                 m_make.Text("edDefaultKeyword", "SQLNET.RADIUS_DEFAULT_CHALLENGE_KEYWORD", "challenge")},
                {"Interface class name",
                 m_make.Text("edClassName", "SQLNET.RADIUS_AUTHENTICATION_INTERFACE", "DefaultRadiusInterface")},
                {m_make.Switch("chSendAccounting", "Send accounting", "SQLNET.RADIUS_SEND_ACCOUNTING", "ON")},
                {m_make.Switch("chResponse", "Challenge response", "SQLNET.RADIUS_CHALLENGE_RESPONSE", "ON")},
            }},
        Form{{"Wait duration before disconnection from server",
              m_make.Number("seTimeOut", "SQLNET.RADIUS_AUTHENTICATION_TIMEOUT", 15, 1)}},
    };
}

TLayoutItem TfmSqlNetFileView::EncryptionPage()
{
    // Two bars, so that the client side of encryption can be viewed next to the server side of
    // integrity.
    QTabBar* encryption = m_make.Tabs("tcEncryption");
    QTabBar* integrity = m_make.Tabs("tcIntegrity");
    // The tab picks one of two sections of the model, not a parameter name. No defaults are given,
    // so nothing is selected while the parameter is absent, unlike the checksums below, which then
    // show MD5.
    TValuesList* ciphers =
        m_make.List("dlEncryption", {encryption, &m_model.Encryption.ClientTypes, &m_model.Encryption.ServerTypes},
                    {"RC4_256", "3DES168", "RC4_128", "3DES112", "RC4_56", "DES", "RC4_40", "DES40"});
    TValuesList* checksums =
        m_make.List("dlIntegrity", {integrity, &m_model.Integrity.ClientTypes, &m_model.Integrity.ServerTypes},
                    {"MD5", "SHA1"}, {"MD5"});
    for (TValuesList* list : {ciphers, checksums}) {
        list->SetLeftCaption("Available Methods");
        list->SetRightCaption("Selected Methods");
    }
    // Levels and method lists follow the bar of their group. The seed names a single parameter, so
    // it is the same on both encryption tabs.
    return Row{
        Group{"Encryption",
              Column{
                  encryption,
                  Form{{"Encryption type",
                        m_make.Choice("cbEncType", {encryption, "SQLNET.ENCRYPTION_CLIENT", "SQLNET.ENCRYPTION_SERVER"},
                                      Negotiations(), Rejected)}},
                  Grow{Ordered(ciphers, GetLocalizedText("sEncrMethods", "Encryption Methods"))},
                  // A seed is taken as typed: one that differs from the default in letter case is another seed.
                  Form{{"Encryption seed",
                        m_make.Text("edEncSeed", "SQLNET.CRYPTO_SEED", DefaultSeed, Qt::CaseSensitive)}},
              }},
        Group{"Integrity",
              Column{
                  integrity,
                  Form{{"Checksum level",
                        m_make.Choice("cbChecksumLevel",
                                      {integrity, "SQLNET.CRYPTO_CHECKSUM_CLIENT", "SQLNET.CRYPTO_CHECKSUM_SERVER"},
                                      Negotiations(), Rejected)}},
                  Grow{Ordered(checksums, GetLocalizedText("sIntegMethods", "Integrity Methods"))},
              }},
    };
}

TLayoutItem TfmSqlNetFileView::AccessRightsPage()
{
    // The two boxes are tied directly to multi-value sections of the model, without a parameter
    // name. They can be edited whether or not the checking is switched on, so the lists can be
    // prepared beforehand.
    return Column{
        m_make.Switch("chAccessRights", "Check access rights for TCP/IP connections", "TCP.VALIDNODE_CHECKING", "YES"),
        Grow{Row{Group{"Grant access for", Column{m_make.Lines("mmGranted", m_model.TCP.InvitedNodes)}},
                 Group{"Deny access for", Column{m_make.Lines("mmDenied", m_model.TCP.ExcludedNodes)}}}},
        m_make.Switch("chNodelay", "Preempt delays in buffer flushing within the TCP/IP protocol stack", "TCP.NODELAY",
                      "YES"),
    };
}

TLayoutItem TfmSqlNetFileView::SslPage()
{
    QLineEdit* crlFile = m_make.File("feCrlFile", "SSL_CLR_FILE");
    QLineEdit* crlPath = m_make.Folder("deCrlPath", "SSL_CLR_PATH");
    // Disabled, these two only show what the file holds; nothing on this page enables them again.
    crlFile->setEnabled(false);
    crlPath->setEnabled(false);
    // No defaults are given, so an empty selection is what an absent parameter looks like.
    TValuesList* suites = Ordered(m_make.List("dlCipherSuite", &m_model.SSL.CipherSuites, CipherSuites()),
                                  GetLocalizedText("sCipherSuite", "Cipher Suite"));
    // Both choices take their first item as the default, so "Any version" and NONE remove their
    // parameters instead of being written. Client authentication is on unless the file says FALSE,
    // while the name match is off unless it says TRUE.
    return Column{
        Form{{"Require SSL version", m_make.Choice("cbVersion", "SSL_VERSION", {"Any version", "2.0", "3.0"})}},
        Row{Grow{Group{
                "Certificate revocation checking",
                Form{{"Method", m_make.Choice("cbRevMethod", "SSL_CERT_REVOCATION", {"NONE", "REQUESTED", "REQUIRED"})},
                     {"CRL file", crlFile},
                     {"CRL path", crlPath}}}},
            Grow{WalletGroup()}},
        Grow{Group{"Cipher suite configuration", Column{suites}}},
        Row{m_make.Switch("chClientAuthRequired", "Require client SSL authentication", "SSL_CLIENT_AUTHENTICATION",
                          "FALSE"),
            m_make.Switch("chServerMatchRequired", "Require server X.509 name match", "SSL_SERVER_DN_MATCH", "TRUE")},
    };
}

TLayoutItem TfmSqlNetFileView::WalletGroup()
{
    // Indexes into the items of the choice below, so the two must change together. Only the
    // methods with editors of their own are named, which is why 2 is left out.
    enum Method { FileSystem = 1, Registry = 3, Entrust = 4 };
    // The second list gives the file's word for the item at the same index, so both need the same
    // length and order: "Wallets in the Windows registry", at index 3, is stored as REG.
    QComboBox* method = m_make.Choice("cbWalletMethod", "METHOD",
                                      {"None", "Wallets on the file system", "Microsoft certificate store",
                                       "Wallets in the Windows registry", "Entrust wallets"},
                                      0, {"", "FILE", "MCS", "REG", "ENTR"});
    // What these four show depends on the method, and a change of method can empty them in the
    // model without any typing. That is why they are kept in variables and shown again after each
    // change.
    QLineEdit* directory = m_make.Folder("deWalDirectory", "DIRECTORY");
    QLineEdit* key = m_make.Text("edRegKey", "KEY");
    QLineEdit* profile = m_make.File("feProfile", "PROFILE");
    QLineEdit* iniFile = m_make.File("feInifile", "INIFILE");
    // Method 1 shows the directory, 3 the key, and 4 the profile together with the ini file. For 0
    // and 2 none of them is visible.
    ShowWhen(directory, [method] { return method->currentIndex() == FileSystem; });
    ShowWhen(key, [method] { return method->currentIndex() == Registry; });
    ShowWhen({profile, iniFile}, [method] { return method->currentIndex() == Entrust; });
    // The model drops the data of the former method.
    WhenChanged(method, [=, this] { m_make.ShowValuesOf({directory, key, profile, iniFile}); });
    // Every editor gets its row here, the hidden ones included, as the method can change at any
    // time.
    return Group{"Wallet configuration", Form{{"Method", method},
                                              {"Directory", directory},
                                              {"Registry key", key},
                                              {"Profile", profile},
                                              {"Inifile", iniFile}}};
}

// Lays out the parameters of three separate tools, kept apart by the prefix of their names, so
// that each has a trace level and a trace directory of its own. Of the NAMESCTL switches, the
// unique file name and the password encryption are on when absent, since "OFF" and "FALSE" are
// their other states; the remaining three are off.
TLayoutItem TfmSqlNetFileView::UtilitiesPage()
{
    return Column{
        Group{"Oracle Enterprise Manager Daemon",
              Form{
                  {"Trace level", m_make.Choice("cbDaemonTraceLevel", "DAEMON.TRACE_LEVEL", TraceLevels())},
                  {"Trace directory", m_make.Folder("deDaemonTraceDirectory", "DAEMON.TRACE_DIRECTORY")},
                  {"Trace mask", m_make.Text("edDaemonTraceMask", "DAEMON.TRACE_MASK")},
              }},
        Group{"Oracle Names Control utility",
              Column{
                  Form{{"Trace level", m_make.Choice("cbNamesCtlTraceLevel", "NAMESCTL.TRACE_LEVEL", TraceLevels())},
                       {"Trace directory", m_make.Folder("deNamesCtlTraceDirectory", "NAMESCTL.TRACE_DIRECTORY")},
                       {"Trace file name", m_make.File("feNamesCtlTraceFileName", "NAMESCTL.TRACE_FILE")},
                       {"Server password", m_make.Secret("edNamesCtlServerPassword", "NAMESCTL.SERVER_PASSWORD")}},
                  Form{{m_make.Switch("chNamesCtlTraceUnique", "Trace file name should be unique",
                                      "NAMESCTL.TRACE_UNIQUE", "OFF"),
                        m_make.Switch("chNamesCtlInternalUse", "Enable a set of internal undocumented commands",
                                      "NAMESCTL.INTERNAL_USE", "TRUE")},
                       {m_make.Switch("chNamesCtlInternalEncryptPassword", "Encrypt password internally",
                                      "NAMESCTL.INTERNAL_ENCRYPT_PASSWORD", "FALSE"),
                        m_make.Switch("chNamesCtlNoConfirm", "Run sensitive commands without confirmation",
                                      "NAMESCTL.NOCONFIRM", "ON")},
                       {m_make.Switch("chNamesCtlNoInitialServer", "Suppress any connection error messages ",
                                      "NAMESCTL.NO_INITIAL_SERVER", "TRUE")}},
              }},
        Group{"TNSPing utility",
              Form{
                  {"Trace level", m_make.Choice("cbTnsPingTraceLevel", "TNSPING.TRACE_LEVEL", TraceLevels())},
                  {"Trace directory", m_make.Folder("deTnsPingTraceDirectory", "TNSPING.TRACE_DIRECTORY")},
              }},
    };
}

// Passes on a function that creates the window, not the window itself, so creation is left to
// OpenConfigFileWindow(). The function takes modal by value and hands it to the constructor, so
// that the window is built for the same mode in which it is opened.
bool ShowSqlNetEditor(const QString& homeName, bool modal)
{
    return OpenConfigFileWindow(CollectionKind::SqlNetEditor, homeName, modal,
                                [modal] { return CreateForm<TfmSqlNetFileView>(modal); });
}

} // namespace quillon
