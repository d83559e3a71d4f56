#pragma once

#include "controls/editors/button_edit.h"
#include "controls/kit.h"
#include "controls/panels/dual_list.h"
#include "netconfig/section_grid.h"
#include "netfiles/sqlnet.h"

#include <QTabBar>

#include <list>

namespace quillon {

/// One parameter, or one for each tab of a bar, of which the selected one is meant.
template <class Name>
struct TByTab {
    TByTab(Name name) : Names{name} {}
    TByTab(QTabBar* tabs, Name first, Name second) : Tabs(tabs), Names{first, second} {}

    Name Current() const { return Names.at(Tabs ? Tabs->currentIndex() : 0); }

    QTabBar* Tabs = nullptr;
    QList<Name> Names;
};

/// A dual list of a parameter's values. An element of the file that is none of its items is shown too, so that it stays
/// until the user removes it.
class TValuesList : public TExtraDualList, public IItemList {
public:
    TValuesList(const TByTab<TMultiValuesSection*>& values, QStringList items, QStringList defaults, QWidget* parent);

    void ShowValues();
    void StoreValues();

    int ItemCount() const override { return Selected().Count(); }
    int CurrentItem() const override { return Selected().FocusedNode() ? Selected().FocusedNode()->Index() : -1; }
    void MoveCurrentItem(int step) override;

private:
    const TByTab<TMultiValuesSection*> m_values;
    const QStringList m_items;
    const QStringList m_defaults;
};

/// Makes the controls of a window for the parameters of sqlnet.ora, and keeps the model in step with them. A control
/// shows the default of an absent parameter, and choosing the default removes the parameter. A text that the model
/// refuses stays in its control, in red.
class TProfileControls {
public:
    /// Converts from the literal that names it.
    struct TParameter : TByTab<const char*> {
        using TByTab::TByTab;
    };

    TProfileControls(TControlHost& host, TSqlNetParser& model, std::function<void()> onEdited);

    /// The default is compared in any letter case unless `defaultCase` says otherwise.
    QLineEdit* Text(const char* name, const TParameter& parameter, const QString& byDefault = {},
                    Qt::CaseSensitivity defaultCase = Qt::CaseInsensitive);
    QLineEdit* Secret(const char* name, const TParameter& parameter);
    QLineEdit* File(const char* name, const TParameter& parameter, const QString& byDefault = {});
    QLineEdit* Folder(const char* name, const TParameter& parameter);
    TSpinEdit* Number(const char* name, const TParameter& parameter, int byDefault, int minimum,
                      int maximum = std::numeric_limits<int>::max());
    /// `other` is written for the state that is not the default, and so tells which that is.
    QCheckBox* Switch(const char* name, const char* caption, const TParameter& parameter, const QString& other);
    /// `values` stand for the items where they are not the items themselves.
    QComboBox* Choice(const char* name, const TParameter& parameter, const QStringList& items, int byDefault = 0,
                      QStringList values = {});
    QPlainTextEdit* Lines(const char* name, TMultiValuesSection& values);
    TValuesList* List(const char* name, const TByTab<TMultiValuesSection*>& values, const QStringList& items,
                      const QStringList& defaults = {});
    QTabBar* Tabs(const char* name, const QString& first = "Client", const QString& second = "Server");

    void ShowValues();
    /// Shows again the values of these controls only.
    void ShowValuesOf(const QList<QWidget*>& controls);
    /// Throws the complaint about the first refused text.
    void CheckValues() const;

private:
    struct TLink {
        QWidget* Control;
        const QTabBar* Tabs;
        std::function<void()> Show;
        std::function<void()> Store;
        QString Complaint{};
    };

    TNetField& FieldOf(const TParameter& parameter) const { return m_model.Field(parameter.Current()); }
    QLineEdit* LinkText(QLineEdit* edit, const TParameter& parameter, const QString& byDefault,
                        Qt::CaseSensitivity defaultCase = Qt::CaseInsensitive);
    void Link(TLink link);
    void Show(TLink& link);
    void Store(TLink& link);
    static void SetComplaint(TLink& link, const QString& complaint);

    TControlHost& m_host;
    TSqlNetParser& m_model;
    std::function<void()> m_onEdited;
    std::list<TLink> m_links;
    bool m_showing = false;
};

} // namespace quillon
