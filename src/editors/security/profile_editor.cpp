#include "editors/security/profile_editor.h"

#include "controls/editors/calculators.h"
#include "controls/editors/spin_edit.h"
#include "foundation/text.h"

#include <QRegularExpression>

namespace quillon {
namespace {

enum class Check { None, Whole, Number };

/// One row of the form, in the order of the resources.
struct TLimitRow {
    const char* Box;
    const char* Label;
    const char* Unit;
    std::optional<CalculatorUnit> Calculator = std::nullopt;
    const char* Button = nullptr;
    Check Checked = Check::Whole;
    bool Function = false;
};

const TLimitRow LimitRows[]{
    {"cbSessionsPerUser", "&Sessions per user", "concurrent sessions"},
    {"cbCPUPerSession", "CP&U per session", "milliseconds", CalculatorUnit::Hundredths, "peCPUPerSession"},
    {"cbCPUPerCall", "CPU p&er call", "milliseconds", CalculatorUnit::Hundredths, "peCPUPerCall"},
    {"cbConnectTime", "Co&nnect time", "minutes", CalculatorUnit::Minutes, "peConnectTime"},
    {"cbIdleTime", "&Idle time", "minutes", CalculatorUnit::Minutes, "peIdleTime"},
    {"cbLogicalReadsPerSession", "&Logical reads per session", "data blocks"},
    {"cbLogicalReadsPerCall", "L&ogical reads per call", "data blocks"},
    {"cbCompositeLimit", "Co&mposite limit", "service units"},
    {"cbPrivateSGA", "Pri&vate SGA", "bytes", CalculatorUnit::Bytes, "pePrivateSGA"},
    {"cbFailedLoginAttempts", "&Failed login attempts", "times"},
    {"cbPasswordLifetime", "Passwo&rd lifetime", "days", CalculatorUnit::Days, "pePasswordLifetime", Check::Number},
    {"cbPasswordReuseTime", "Passwor&d reuse time", "days", CalculatorUnit::Days, "pePasswordReuseTime", Check::None},
    {"cbPasswordReuseMax", "Password reuse ma&x", "times"},
    {"cbPasswordLock", "Password loc&k", "days", CalculatorUnit::Days, "pePasswordLock", Check::None},
    {"cbPasswordGraceTime", "Password &grace time", "days", CalculatorUnit::Days, "pePasswordGraceTime", Check::None},
    {"cbPasswordVerifyFunction", "Password verif&y function", "(function name)", std::nullopt, nullptr, Check::None,
     true},
};
constexpr int FirstPasswordRow = int(ProfileResource::FailedLoginAttempts);
constexpr char Default[] = "DEFAULT";
constexpr char Unlimited[] = "UNLIMITED";

bool IsKeyword(const QString& text)
{
    return SameText(text, Default) || SameText(text, Unlimited);
}

bool IsDigits(const QString& text)
{
    static const QRegularExpression digits("^[0-9]+$");
    return digits.match(text).hasMatch();
}

/// What a box may hold while it is typed in: the start of a keyword, or the start of a value of the row's kind.
bool MayBeTyped(const TLimitRow& limit, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || QString(Default).startsWith(text, Qt::CaseInsensitive)
        || QString(Unlimited).startsWith(text, Qt::CaseInsensitive))
        return true;
    if (limit.Checked == Check::Whole)
        return IsDigits(text);
    if (limit.Checked == Check::Number) {
        // "0," is on its way to "0,5".
        const QLocale locale;
        bool valid = false;
        locale.toDouble(text.endsWith(locale.decimalPoint()) ? text + '0' : text, &valid);
        return valid;
    }
    return true;
}

bool IsDays(int row)
{
    return LimitRows[row].Calculator == CalculatorUnit::Days;
}

} // namespace

QString ShowDaysLimit(const QString& stored)
{
    const QString text = stored.trimmed();
    if (IsKeyword(text) || text.isEmpty() || IsDigits(text))
        return stored;
    // The first character that is not a digit separates the decimals.
    const qsizetype separator = text.indexOf(QRegularExpression("[^0-9]"));
    bool valid = false;
    const double days = QString(text).replace(separator, 1, '.').toDouble(&valid);
    if (!valid)
        return stored;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(days, 'g', 15);
}

QString StoreDaysLimit(const QString& shown, const QString& decimalSeparator)
{
    const QString text = shown.trimmed();
    if (IsKeyword(text))
        return text;
    bool valid = false;
    const double days = QLocale().toDouble(text, &valid);
    if (!valid)
        return text; // an expression such as 1/24, which the server works out
    return QString::number(days, 'f', 10).replace('.', decimalSeparator.isEmpty() ? "." : decimalSeparator);
}

TfmProfileView::TfmProfileView()
{
    tsObject->SetCaption("&Profile");
    std::vector<Form::Cells> resources, passwords;
    for (int row = 0; row < int(std::size(LimitRows)); ++row) {
        const TLimitRow& limit = LimitRows[row];
        auto* box = MakeControl<QComboBox>(this, limit.Box);
        with::Editable(box);
        box->addItems({Default, limit.Function ? "NULL" : Unlimited});
        box->setProperty("acceptedText", box->currentText());
        Localizer.Exclude(box);
        m_limits << box;
        TLayoutItem aid;
        if (limit.Calculator) {
            auto* button = MakeControl<TCalculatorButton>(this, limit.Button);
            button->Attach(box, *limit.Calculator);
            aid = button;
        } else if (limit.Checked == Check::Whole) {
            auto* button = MakeControl<TSpinButton>(this, "sb" + QString(limit.Box).mid(2));
            button->Attach(box);
            aid = button;
        }
        (row < FirstPasswordRow ? resources : passwords).push_back({limit.Label, Grow{box}, aid, limit.Unit});
    }
    Lay(gbResources, Form(resources));
    Lay(gbPasswords, Form(passwords));
    Lay(paObject, Column{Row{Column{gbResources, Stretch{}}, Column{gbPasswords, Stretch{}}}, Stretch{}});
    for (int row = 0; row < m_limits.size(); ++row) {
        if (LimitRows[row].Checked == Check::None)
            WatchEdits(m_limits[row]);
        else
            When(m_limits[row], &QComboBox::editTextChanged,
                 [this, row](const QString& text) { LimitTyped(row, text); });
    }
}

void TfmProfileView::LimitTyped(int row, const QString& text)
{
    QComboBox& box = *m_limits[row];
    if (IsLoading() || MayBeTyped(LimitRows[row], text)) {
        box.setProperty("acceptedText", text);
        if (!IsLoading())
            SetModified(true);
        return;
    }
    // The change is not taken: the box shows its last accepted text again.
    {
        const QSignalBlocker blocker(box);
        box.setEditText(box.property("acceptedText").toString());
    }
    RunReportingErrors([&] { Require(false, &box, Tr(LimitRows[row].Label)); });
}

void TfmProfileView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    for (QComboBox* box : m_limits)
        box->setEditText(Default);
}

void TfmProfileView::LoadItem(TOraProfile& profile)
{
    TOraProfileProperties& limits = profile.GetResourceLimits();
    for (int row = 0; row < m_limits.size(); ++row) {
        const TOraProfileProperty* limit = limits.FindByKind(ProfileResource(row));
        const QString text = limit ? *limit->Limit : QString();
        m_limits[row]->setEditText(IsDays(row) ? ShowDaysLimit(text) : text);
    }
}

void TfmProfileView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    for (int row = 0; row < m_limits.size(); ++row) {
        const QString text = m_limits[row]->currentText().trimmed();
        bool valid = !text.isEmpty();
        if (valid && !IsKeyword(text)) {
            if (LimitRows[row].Checked == Check::Whole)
                valid = IsDigits(text);
            else if (LimitRows[row].Checked == Check::Number)
                QLocale().toDouble(text, &valid);
        }
        Require(valid, m_limits[row], Tr(LimitRows[row].Label));
    }
}

void TfmProfileView::StoreItem(TOraProfile& profile)
{
    TOraProfileProperties& limits = profile.GetResourceLimits();
    const QString separator = GetDatabase().DecimalSeparator;
    for (int row = 0; row < m_limits.size(); ++row) {
        const QString text = m_limits[row]->currentText().trimmed();
        limits.SetLimit(ProfileResource(row), IsDays(row) && !text.isEmpty() ? StoreDaysLimit(text, separator) : text);
    }
}

} // namespace quillon
