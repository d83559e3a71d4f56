/*
 * Lets the user pick an authentication method and enter what it needs, and hands the result to the
 * owner through getters. The chosen method enables at most one of the three panels, and the
 * getters return an empty password or X.500 name when its panel is disabled. The X.500 name is
 * held twice, as one text and as six parts; a change on either side rewrites the other, with
 * `m_writing` set meanwhile to stop the echo. Changes are reported to the owner through
 * `OnChanged`.
 */
#include "editors/security/authentication_frame.h"

namespace quillon {
namespace {

/// The codes of the country list, made when a frame first needs them.
const QStringList& Countries()
{
    // Each piece of the literal but the last ends in a blank, or two codes would merge where the
    // pieces join; a blank after the last would add an empty entry. `ParseExternalName` uses a
    // position in this list as a row of the country box, so the box must be filled from it in the
    // same order.
    static const QStringList codes =
        QString("AD AE AF AG AL AM AN AO AQ AR AS AT AU AZ BA BB BD BE BG BH BI BM BN BO BR BS BT BU BV BW BY BZ CA CC "
                "CF CG CH CI CK CL CM CN CO CR CS CT CU CV CX CY CZ DE DJ DK DM DO DZ EC EG EH ES ET FI FJ FK FO FR GA "
                "GB GD GF GG GH GI GL GM GN GP GQ GR GT GU GW GY HK HM HN HR HT HU HV ID IE IL IN IO IQ IR IT IS JM JO "
                "JP JT KE KG KH KI KK KM KN KP KR KW KY LA LB LC LI LK LR LS LT LU LV LY MA MC MD MG MI ML MN MO MQ MR "
                "MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NQ NR NT NU NZ OM PA PC PE PF PG PH PK PL PM PN PR "
                "PT PU PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SL SM SN SO SQ SR ST SU SV SY SZ TC TD TG TH TJ TK "
                "TM TN TO TP TR TT TV TW TZ UA UG US UY UZ VA VC VE VG VI VN VU WF WK WS YD YE YU ZA ZM ZR ZW")
            .split(' ');
    return codes;
}

constexpr char DefaultCountry[] = "US";
constexpr int VisibleRows = 14;

/// The parts in the order of the written name.
const std::pair<const char*, QString TX500Name::*> Parts[]{{"CN", &TX500Name::CommonName},  {"OU", &TX500Name::Unit},
                                                           {"O", &TX500Name::Organization}, {"L", &TX500Name::Locality},
                                                           {"ST", &TX500Name::State},       {"C", &TX500Name::Country}};

} // namespace

// Common name " app " and country "US", with the rest blank, give "CN=app, C=US".
QString TX500Name::Text() const
{
    QStringList written;
    for (const auto& [key, part] : Parts)
        if (const QString value = (this->*part).trimmed(); !value.isEmpty())
            written << QString(key) + "=" + value;
    return written.join(", ");
}

// Keys match in either case and in any order: "o=Sales, cn = app, O=Other" gives the organization
// "Sales" and the common name "app". Only the first "=" divides, so "CN=a=b" has the value "a=b".
// Components without "=" or with an unknown key are dropped.
TX500Name TX500Name::Parse(const QString& text)
{
    TX500Name name;
    for (const QString& component : text.split(',')) {
        const qsizetype equals = component.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = component.left(equals).trimmed().toUpper();
        for (const auto& [partKey, part] : Parts)
            if (key == partKey && (name.*part).isEmpty())
                name.*part = component.mid(equals + 1).trimmed();
    }
    return name;
}

TAuthenticationFrame::TAuthenticationFrame(QWidget* parent) : TBaseFrame(parent)
{
    cbCountry->addItems(Countries());
    cbCountry->setCurrentText(DefaultCountry);
    Localizer.Exclude(cbCountry);
    for (QComboBox* combo : {static_cast<QComboBox*>(cbPcgSchema), static_cast<QComboBox*>(cbPackage)}) {
        combo->setMaxVisibleItems(VisibleRows);
        Localizer.Exclude(combo);
    }
    // The method is set before `SetRoleMode`, which enables the panels to match it. The handlers
    // are connected last, so this setup does not pass through them.
    rgAuth->SetItemIndex(Password);
    Lay(paLogin, Column{Form{{"Pass&word", edPassword}, {"&Verify password", edVerifyPassword}}, chExpired});
    Lay(paExternal, Column{Form{{"&X.500 name", edExternal}},
                           Row{Form{{"&Common name", edCommonName}, {"&Locality", edLocality}, {"St&ate", edState}},
                               Form{{"Organi&zation", edOrganization}, {"Un&it", edUnit}, {"Countr&y", cbCountry}}}});
    Lay(paApplication, Form{{"Schema", cbPcgSchema}, {"Package", cbPackage}});
    Lay(this, Column{rgAuth, paLogin, paExternal, paApplication, Stretch{}});
    SetRoleMode(false);

    WhenChanged(rgAuth, [this] { MethodChanged(); });
    for (QObject* control : TObjects{edPassword, edVerifyPassword, chExpired, cbPcgSchema, cbPackage})
        WhenChanged(control, [this, control] { Changed(control); });
    WhenChanged(edExternal, [this] {
        // Without this check, a part typed by the user would be parsed back from the name built of
        // it. Typing "New " in Locality builds "L=New", and the parse would put "New" back in the
        // box, swallowing the blank before the next word.
        if (m_writing)
            return;
        ParseExternalName();
        Changed(edExternal);
    });
    for (QObject* part : TObjects{edCommonName, edLocality, edState, edOrganization, edUnit, cbCountry})
        WhenChanged(part, [this, part] {
            if (m_writing)
                return;
            BuildExternalName();
            Changed(part);
        });
}

// Shows or hides what differs between users and roles but keeps the selected method.
// `MethodChanged` has to follow, because the X.500 panel depends on the mode as well as on the
// method.
void TAuthenticationFrame::SetRoleMode(bool roleMode)
{
    m_roleMode = roleMode;
    chExpired->setVisible(!roleMode);
    paExternal->setVisible(!roleMode);
    paApplication->setVisible(roleMode);
    rgAuth->Button(NotIdentified)->setVisible(roleMode);
    rgAuth->Button(Application)->setVisible(roleMode);
    MethodChanged();
}

// The explicit call brings the panels in line without relying on the radio group to report a
// selection made by code.
void TAuthenticationFrame::SetMethod(int method)
{
    rgAuth->SetItemIndex(method);
    MethodChanged();
}

// External and NotIdentified leave all three panels disabled, as they need no further input here.
void TAuthenticationFrame::MethodChanged()
{
    const int method = GetMethod();
    paLogin->setEnabled(method == Password);
    paExternal->setEnabled(method == Global && !m_roleMode);
    paApplication->setEnabled(method == Application);
    // A name is proposed only where none stands, so one that was loaded is kept. With untouched
    // parts the proposal is "C=US", from the default country.
    if (paExternal->isEnabled() && edExternal->text().trimmed().isEmpty())
        BuildExternalName();
    Changed(rgAuth);
}

// In Qt a widget also counts as disabled when a parent is, so disabling the whole frame makes this
// empty too.
QString TAuthenticationFrame::GetPassword() const
{
    return paLogin->isEnabled() ? edPassword->text() : QString();
}

// Fills both boxes, so that `InvalidField` sees no difference between them.
void TAuthenticationFrame::SetPassword(const QString& password)
{
    edPassword->setText(password);
    edVerifyPassword->setText(password);
}

// For a password that has already expired, the box becomes a checked but disabled notice.
// `GetExpire` requires it to be enabled, so the notice is not read as a request to expire the
// password again. An empty date changes nothing.
void TAuthenticationFrame::SetExpiryDate(const QString& date)
{
    if (date.isEmpty())
        return;
    chExpired->setText(GetLocalizedText("sPasswordExpired", "Password expired on %s").replace("%s", date));
    chExpired->setChecked(true);
    chExpired->setEnabled(false);
}

// After `LockAuthentication` the box still shows its text, but this returns an empty string.
QString TAuthenticationFrame::GetExternalName() const
{
    return edExternal->isEnabled() && paExternal->isEnabled() ? edExternal->text().trimmed() : QString();
}

// The parts follow through the change handler of the box, which parses the new text.
void TAuthenticationFrame::SetExternalName(const QString& name)
{
    edExternal->setText(name);
}

// Checks the password method alone; every other method gives null, even Global with an empty name.
QWidget* TAuthenticationFrame::InvalidField() const
{
    if (GetMethod() != Password)
        return nullptr;
    const QString password = edPassword->text();
    if (password.isEmpty() || password.contains('"'))
        return edPassword;
    return password == edVerifyPassword->text() ? nullptr : edVerifyPassword;
}

// The password boxes stay usable. A later `MethodChanged` does not undo the lock, since it enables
// panels, and Qt keeps a child disabled that was disabled itself.
void TAuthenticationFrame::LockAuthentication()
{
    rgAuth->setEnabled(false);
    edExternal->setEnabled(false);
    chExpired->setEnabled(false);
}

void TAuthenticationFrame::BuildExternalName()
{
    // The values follow the order of the fields in `TX500Name`, not that of the form. All are
    // strings, so the compiler would not notice two of them swapped.
    const TX500Name name{edCommonName->text(), edUnit->text(),  edOrganization->text(),
                         edLocality->text(),   edState->text(), cbCountry->currentText()};
    m_writing = true;
    edExternal->setText(name.Text());
    m_writing = false;
}

// The text itself is not rewritten, so components that have no box stay in it until a part is
// edited and `BuildExternalName` replaces the whole.
void TAuthenticationFrame::ParseExternalName()
{
    const TX500Name name = TX500Name::Parse(edExternal->text());
    m_writing = true;
    edCommonName->setText(name.CommonName);
    edUnit->setText(name.Unit);
    edOrganization->setText(name.Organization);
    edLocality->setText(name.Locality);
    edState->setText(name.State);
    // "us" selects "US". A missing or unknown code gives -1, which clears the selection, so that a
    // name built afterwards has no "C=" unless a country is chosen.
    cbCountry->setCurrentIndex(int(Countries().indexOf(name.Country.toUpper())));
    m_writing = false;
}

void TAuthenticationFrame::Changed(QObject* sender)
{
    OnChanged(sender);
}

} // namespace quillon
