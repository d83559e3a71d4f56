/*
 * Fills the editor windows of Java sources, classes and resources, and copies their fields back to
 * the metadata items. The source editor holds its text in a Scintilla box, while classes and
 * resources share a base form that names a server file and its directory object. Loading goes from
 * item to controls and storing runs the other way, with ReplaceExisting taken from whether the
 * object already exists. The derived class form runs the base step and then adds its own two check
 * boxes, so changes to the base reach both file editors.
 */
#include "editors/java/java_editors.h"

#include "editors/units/source_editor.h"
#include "metadata/external/directory.h"
#include "settings/app_settings.h"
#include "settings/object_templates.h"

#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintilla.h>

namespace quillon {
namespace {

/// The box of the source, which is Java and not SQL, so none of the SQL editor's services apply.
QsciScintilla* MakeJavaMemo(QWidget* parent)
{
    auto* memo = new QsciScintilla(parent);
    memo->setObjectName("seJavaEdit");
    // The memo is the lexer's parent and so frees it; setLexer does not take ownership.
    auto* lexer = new QsciLexerJava(memo);
    lexer->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lexer->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setLexer(lexer);
    memo->setUtf8(true);
    // This governs the line ends that typing adds; text that is loaded keeps the ones it has.
    memo->setEolMode(QsciScintilla::EolWindows);
    memo->setMarginLineNumbers(0, true);
    // The margin is as wide as five digits, so line numbers up to 99999 fit.
    memo->setMarginWidth(0, "00000");
    memo->setAutoIndent(true);
    memo->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    return memo;
}

void EnableWithLabel(QWidget* control, bool enabled)
{
    control->setEnabled(enabled);
    if (QLabel* label = LabelOf(control))
        label->setEnabled(enabled);
}

} // namespace

// The lambdas capture the two boxes by reference, so both must live as long as the connections.
// The handlers cannot loop: each acts on an untick and answers with a tick, which the other
// handler ignores.
void TieForceAndAutoCompile(QCheckBox& force, QCheckBox& autoCompile)
{
    QObject::connect(&force, &QCheckBox::toggled, &autoCompile, [&](bool ticked) {
        if (!ticked)
            autoCompile.setChecked(true);
    });
    QObject::connect(&autoCompile, &QCheckBox::toggled, &force, [&](bool ticked) {
        if (!ticked)
            force.setChecked(true);
    });
}

// The source

TfmJavaSourceView::TfmJavaSourceView() : seJavaEdit(MakeJavaMemo(this))
{
    tsObject->SetCaption("&Java Source");
    cbForce->setChecked(true);
    Lay(paJava, Column{Form{{"&Resolver ", edResolver}}, Row{cbForce, cbAutoCompile, Stretch{}}, Grow{seJavaEdit}});
    Lay(paObject, Flush{WithErrorPanel(paJava)});
    TieForceAndAutoCompile(*cbForce, *cbAutoCompile);
    WatchEdits({edResolver, cbForce, cbAutoCompile});
    // The Scintilla box is not in the WatchEdits list above, so its changes are reported through
    // this connection.
    When(seJavaEdit, &QsciScintilla::textChanged, [this] { SetModified(true); });
    AddCompileCommands();
}

QString TfmJavaSourceView::GetJavaText() const
{
    return seJavaEdit->text();
}

void TfmJavaSourceView::SetJavaText(const QString& text)
{
    // The textChanged handler of the constructor also fires for text set by code; loading mode
    // keeps that from counting as the user's edit.
    WhileLoading([&] { seJavaEdit->setText(text); });
}

void TfmJavaSourceView::InitNewObject(const TNewObjectRequest& request)
{
    // Text that comes with the request wins over the template of the settings; either one goes
    // through FillSourceTemplate with the schema and the proposed name.
    const QString text =
        request.Text.isEmpty() ? GetOraAppSettings().GetTemplates().JavaSourceTemplate.Body : request.Text;
    SetJavaText(FillSourceTemplate(GetSchemaName(), ProposeName(), text));
}

void TfmJavaSourceView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    cbForce->setVisible(IsExistingObject());
    EnableWithLabel(edName, !IsExistingObject());
}

void TfmJavaSourceView::LoadItem(TOraJavaSource& source)
{
    edResolver->setText(source.GetProperties().Resolver);
    // The tie between the boxes works here too. With Force and AndCompile both false, the first
    // call ticks "Auto compile", the second unticks it, and that ticks "Force" again, so the form
    // never shows both empty.
    cbForce->setChecked(source.Force);
    cbAutoCompile->setChecked(source.AndCompile);
    // Setting equal text again would throw away the caret position and the undo history.
    if (const QString text = source.GetProperties().Source; text != GetJavaText())
        SetJavaText(text);
    ShowCompileError(source, nullptr);
}

void TfmJavaSourceView::StoreItem(TOraJavaSource& source)
{
    source.GetProperties().Source = GetJavaText();
    source.GetProperties().Resolver = edResolver->text().trimmed();
    source.Force = cbForce->isChecked();
    source.AndCompile = cbAutoCompile->isChecked();
    source.ReplaceExisting = IsExistingObject();
}

// Classes and resources

TfmJavaFileView::TfmJavaFileView()
{
    WatchEdits({edResolver, edFilename, cbDirectory});
}

void TfmJavaFileView::DatabaseChanged()
{
    TfmDBObject::DatabaseChanged();
    WhileLoading([this] {
        // Clearing the combo loses its selection, so the name is kept and selected again once the
        // new list is in. Without a database the list stays empty.
        const QString selected = cbDirectory->currentText();
        cbDirectory->clear();
        if (!GetManagerDatabase())
            return;
        for (const QString& name : GetDatabase().Get<TOraDirectories>().EnsureNamesRefreshed().GetNameList({}))
            cbDirectory->Add(name, ObjectKind::Directory);
        cbDirectory->SelectText(selected);
    });
}

QList<QWidget*> TfmJavaFileView::FileControls() const
{
    return {cbSchema, edName, edResolver, edFilename, cbDirectory};
}

void TfmJavaFileView::UpdateTabs()
{
    TfmDBObject::UpdateTabs();
    // FileControls is virtual, so a derived form adds its own controls to those that are locked
    // once the object exists.
    for (QWidget* control : FileControls())
        EnableWithLabel(control, !IsExistingObject());
    tsDescription->SetTabVisible(false);
    tsDDL->SetTabVisible(false);
}

void TfmJavaFileView::ValidateForm()
{
    TfmDBObject::ValidateForm();
    RequireText(edFilename);
    // The statement cannot name the file without its directory.
    RequireText(cbDirectory);
}

void TfmJavaFileView::LoadProperties(TOraCollectionItemBase& item)
{
    auto& file = dynamic_cast<TOraJavaFile&>(item);
    edResolver->setText(file.GetProperties().Resolver);
    // A directory missing from the list, for instance one this user cannot see, is added so that
    // the loaded value still shows and StoreProperties does not lose it.
    if (!file.Directory->isEmpty() && !cbDirectory->SelectText(file.Directory)) {
        cbDirectory->Add(file.Directory, ObjectKind::Directory);
        cbDirectory->SelectText(file.Directory);
    }
    edFilename->setText(file.FileName);
}

void TfmJavaFileView::StoreProperties(TOraCollectionItemBase& item)
{
    auto& file = dynamic_cast<TOraJavaFile&>(item);
    file.GetProperties().Resolver = edResolver->text().trimmed();
    file.Directory = cbDirectory->currentText();
    file.FileName = edFilename->text();
    file.ReplaceExisting = IsExistingObject();
}

TfmJavaResourceView::TfmJavaResourceView()
{
    tsObject->SetCaption("&Java Resource");
    Lay(paObject,
        Column{Form{{"&Resolver", edResolver}, {"Server &file name", edFilename}, {"&Directory", cbDirectory}},
               Stretch{}});
    if (QLabel* label = LabelOf(cbSchema))
        label->setText(Tr("&Schema"));
}

TfmJavaClassView::TfmJavaClassView()
{
    tsObject->SetCaption("&Java Class");
    cbForce->setChecked(true);
    Lay(paObject,
        Column{Form{{"&Directory", cbDirectory}, {"Server &file name", edFilename}, {"&Resolver", edResolver}},
               Row{cbForce, cbAutoCompile, Stretch{}}, Stretch{}});
    TieForceAndAutoCompile(*cbForce, *cbAutoCompile);
    WatchEdits({cbForce, cbAutoCompile});
    // The name box shows what the server will call the class.
    WhenChanged(edFilename, [this] {
        // While the file box yields no class name, the name box keeps its last text.
        if (!IsExistingObject() && !ClassNameOfFile(edFilename->text()).isEmpty())
            edName->setText(ClassNameOfFile(edFilename->text()));
    });
}

QString TfmJavaClassView::ClassNameOfFile(const QString& file)
{
    // "lib/Tool.class" is cut after the last slash to "Tool.class" and then loses its
    // six-character ending. A path that ends in a slash gives an empty name, which the callers
    // test for.
    QString name = file.trimmed().section(u'/', -1);
    if (name.endsWith(".class", Qt::CaseInsensitive))
        name.chop(6);
    return name;
}

void TfmJavaClassView::InitNewObject(const TNewObjectRequest& request)
{
    if (QLabel* label = LabelOf(cbSchema))
        label->hide();
    if (request.Schema.isEmpty())
        SelectSchema(GetDatabase().GetCurrentUserName());
}

QString TfmJavaClassView::GetEnteredName() const
{
    const QString name = ClassNameOfFile(edFilename->text());
    // For a new class the file decides the name, whatever the name box holds; the box counts for
    // an existing class or while no file is entered.
    return IsExistingObject() || name.isEmpty() ? TfmJavaFileView::GetEnteredName() : name;
}

QList<QWidget*> TfmJavaClassView::FileControls() const
{
    return TfmJavaFileView::FileControls() << cbForce << cbAutoCompile;
}

void TfmJavaClassView::UpdateTabs()
{
    TfmJavaFileView::UpdateTabs();
    // This must follow the base call, which enables the name box for a new object.
    EnableWithLabel(edName, false);
    if (QLabel* label = LabelOf(cbSchema))
        label->hide();
}

void TfmJavaClassView::ValidateForm()
{
    // Checked ahead of the base so that a missing directory is the first thing looked at; the base
    // repeats the check after the file name.
    RequireText(cbDirectory);
    TfmJavaFileView::ValidateForm();
}

void TfmJavaClassView::StoreProperties(TOraCollectionItemBase& item)
{
    TfmJavaFileView::StoreProperties(item);
    auto& file = dynamic_cast<TOraJavaClass&>(item);
    file.Force = cbForce->isChecked();
    file.AndCompile = cbAutoCompile->isChecked();
}

} // namespace quillon
