#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/editors/combo_boxes.h"
#include "foundation/event.h"
#include "shell/forms/base_form.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quillon {

/// The parts of an X.500 distinguished name, as the authentication frame edits them.
struct TX500Name {
    QString CommonName, Unit, Organization, Locality, State, Country;

    /// "CN=..., OU=..., O=..., L=..., ST=..., C=...", the empty parts left out.
    QString Text() const;
    /// Takes each part from the first component with its key; blanks are trimmed only around keys and values.
    static TX500Name Parse(const QString& text);
};

/// How a user or a role proves who it is: by password, by the operating system, globally, or, for a role, not at all
/// or through a package.
class TAuthenticationFrame : public TBaseFrame {
public:
    enum Method { Password = 0, External = 1, Global = 2, NotIdentified = 3, Application = 4 };

    explicit TAuthenticationFrame(QWidget* parent = nullptr);

    /// A role has no expiry and no X.500 name, but may be not identified or identified by a package.
    void SetRoleMode(bool roleMode);

    int GetMethod() const { return rgAuth->ItemIndex(); }
    void SetMethod(int method);
    /// Empty unless the password boxes are in use.
    QString GetPassword() const;
    void SetPassword(const QString& password);
    bool GetExpire() const { return chExpired->isChecked() && chExpired->isEnabled(); }
    void SetExpiryDate(const QString& date);
    /// Empty unless the X.500 box is in use.
    QString GetExternalName() const;
    void SetExternalName(const QString& name);
    QString GetPackage() const { return cbPackage->currentText().trimmed(); }
    QString GetPackageSchema() const { return cbPcgSchema->currentText().trimmed(); }
    /// The field that is wrong, or null: an empty password, one with a double quote (which SQL cannot hold), or a
    /// verification that differs.
    QWidget* InvalidField() const;
    /// Disables the choice of the method, the X.500 name and the expiry.
    void LockAuthentication();

    /// A control of the frame has changed.
    Event<QObject*> OnChanged;

    CONTROL(TRadioGroup, rgAuth, "Authentication method",
            QStringList{"Password authentication", "Operating system authentication", "Global authentication",
                        "Not identified", "Application"});
    CONTROL(QWidget, paLogin);
    CONTROL(QLineEdit, edPassword, with::Password);
    CONTROL(QLineEdit, edVerifyPassword, with::Password);
    CONTROL(QCheckBox, chExpired, "E&xpire password now (must be changed on the next user login)");
    CONTROL(QWidget, paExternal);
    CONTROL(QLineEdit, edExternal);
    CONTROL(QLineEdit, edCommonName);
    CONTROL(QLineEdit, edLocality);
    CONTROL(QLineEdit, edState);
    CONTROL(QLineEdit, edOrganization);
    CONTROL(QLineEdit, edUnit);
    CONTROL(QComboBox, cbCountry);
    CONTROL(QWidget, paApplication);
    CONTROL(TImageComboBox, cbPcgSchema);
    CONTROL(TImageComboBox, cbPackage);

private:
    void MethodChanged();
    void BuildExternalName();
    void ParseExternalName();
    void Changed(QObject* sender);

    bool m_roleMode = false;
    bool m_writing = false;
};

} // namespace quillon
