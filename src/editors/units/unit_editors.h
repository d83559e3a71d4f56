/*
 * Declares four editors that share one base and differ in the fixed answers they give it: the
 * collection kind, the source template, a name word and whether program roles are taken. The kind
 * is a constant of the class, so an editor never switches to another kind during its life.
 */
#pragma once

// The editors of the units that are not run from their window.

#include "editors/units/source_editor.h"

namespace quillon {

class TfmPackageView : public TfmSimpleEditor {
public:
    TfmPackageView();
    CollectionKind GetObjectKind() const override { return CollectionKind::Packages; }

private:
    QString GetSourceTemplate() const override;
    // Of the four editors only this one answers true here, and only this one keeps the base's name
    // word.
    bool TakesProgramRoles() const override { return true; }
};

class TfmPackageBodyView : public TfmSimpleEditor {
public:
    TfmPackageBodyView();
    CollectionKind GetObjectKind() const override { return CollectionKind::PackageBodies; }

private:
    QString GetSourceTemplate() const override;
    QString GetNameWord() const override { return "PACKAGEBODY"; }
};

class TfmObjectTypeView : public TfmSimpleEditor {
public:
    TfmObjectTypeView();
    CollectionKind GetObjectKind() const override { return CollectionKind::ObjectTypes; }

private:
    QString GetSourceTemplate() const override;
    QString GetNameWord() const override { return "OBJTYPE"; }
};

class TfmObjectTypeBodyView : public TfmSimpleEditor {
public:
    TfmObjectTypeBodyView();
    CollectionKind GetObjectKind() const override { return CollectionKind::ObjectTypeBodies; }

private:
    QString GetSourceTemplate() const override;
    QString GetNameWord() const override { return "OBJTYPEBODY"; }
};

} // namespace quillon
