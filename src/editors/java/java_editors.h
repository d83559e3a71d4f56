#pragma once

// The editors of Java sources, and of the classes and resources that are loaded from a file of the server.

#include "controls/editors/combo_boxes.h"
#include "editors/units/compiled_object_editor.h"
#include "metadata/java/java.h"

#include <QCheckBox>
#include <QLineEdit>

class QsciScintilla;

namespace quillon {

/// Keeps at least one of "Force" and "Auto compile" ticked: unticking one ticks the other.
void TieForceAndAutoCompile(QCheckBox& force, QCheckBox& autoCompile);

/// A Java source, which the server stores and, with "Auto compile", compiles.
class TfmJavaSourceView : public TObjectEditor<TOraJavaSource, TfmDBCompileObject> {
public:
    TfmJavaSourceView();

    QString GetJavaText() const;
    void SetJavaText(const QString& text);

    CONTROL(QWidget, paJava);
    CONTROL(QLineEdit, edResolver);
    CONTROL(QCheckBox, cbForce, " Force ");
    CONTROL(QCheckBox, cbAutoCompile, " Auto compile ");
    QsciScintilla* const seJavaEdit;

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraJavaSource& source) override;
    void StoreItem(TOraJavaSource& source) override;
    void UpdateTabs() override;
    QString GetNameWord() const override { return "JAVASOURCE"; }
    bool CanRename() const override { return false; }
};

/// What a Java class and a Java resource share: a file in a directory object, and a form that is read-only once the
/// object exists.
class TfmJavaFileView : public TfmDBObject {
public:
    TfmJavaFileView();

    CONTROL(QLineEdit, edResolver);
    CONTROL(QLineEdit, edFilename);
    CONTROL(TImageComboBox, cbDirectory);

protected:
    void LoadProperties(TOraCollectionItemBase& item) override;
    void StoreProperties(TOraCollectionItemBase& item) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool CanRename() const override { return false; }
    /// The controls that an existing object shows disabled.
    virtual QList<QWidget*> FileControls() const;
};

class TfmJavaResourceView : public TfmJavaFileView {
public:
    TfmJavaResourceView();
    CollectionKind GetObjectKind() const override { return CollectionKind::JavaResources; }

private:
    QString GetNameWord() const override { return "JAVARESOURCE"; }
};

/// A class takes its name from its file, as the server names it; it is loaded into the user's own schema.
class TfmJavaClassView : public TfmJavaFileView {
public:
    TfmJavaClassView();
    CollectionKind GetObjectKind() const override { return CollectionKind::JavaClasses; }

    CONTROL(QCheckBox, cbForce, " Force ");
    CONTROL(QCheckBox, cbAutoCompile, " Auto compile ");

    /// "lib/Tool.class" gives Tool.
    static QString ClassNameOfFile(const QString& file);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void StoreProperties(TOraCollectionItemBase& item) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    bool HasSchemaSelector() const override { return false; }
    QString GetNameWord() const override { return "JAVACLASS"; }
    QString GetEnteredName() const override;
    QList<QWidget*> FileControls() const override;
};

} // namespace quillon
