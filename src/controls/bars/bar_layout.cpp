/*
 * Stores the bars of a window as compact JSON and carries a user's bar over to a changed design.
 * Groups are flags on the links in memory and separate marks in the stored arrays. Merging places
 * each gained item by its neighbours in the new design and then removes the lost ones; in both
 * steps the flags move so that groups keep their beginnings.
 */
#include "controls/bars/bar_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace quillon {
namespace {

/// Stands before an item that begins a group.
constexpr char GroupMark[] = "-";

qsizetype IndexOf(const TNamedLinks& links, const QString& item)
{
    const auto found = std::ranges::find(links, item, &TNamedLink::Item);
    return found == links.end() ? -1 : found - links.begin();
}

void RemoveLink(TNamedLinks& links, const QString& item)
{
    // The next link inherits the beginning of the group: without B, the bar A, -, B, C becomes A,
    // -, C. If B was last, the mark goes with it.
    const qsizetype index = IndexOf(links, item);
    if (index >= 0 && links.takeAt(index).BeginGroup && index < links.size())
        links[index].BeginGroup = true;
}

qsizetype GroupStart(const TNamedLinks& links, qsizetype index)
{
    while (index > 0 && !links[index].BeginGroup)
        --index;
    return index;
}

/// The position after the last link of the group.
qsizetype GroupEnd(const TNamedLinks& links, qsizetype index)
{
    // Steps first and tests afterwards, because the given link may itself begin the group.
    do
        ++index;
    while (index < links.size() && !links[index].BeginGroup);
    return index;
}

void PlaceNewItem(TNamedLinks& user, const TNamedLinks& design, qsizetype index)
{
    const QString& item = design[index].Item;
    const qsizetype start = GroupStart(design, index);
    const qsizetype end = GroupEnd(design, index);
    // The nearest earlier member of the group is the best anchor. With the design A, B, C and the
    // user's order C, A, a new B gives C, A, B.
    for (qsizetype before = index - 1; before >= start; --before) {
        if (const qsizetype place = IndexOf(user, design[before].Item); place >= 0) {
            user.insert(place + 1, {item});
            return;
        }
    }
    for (qsizetype after = index + 1; after < end; ++after) {
        if (const qsizetype place = IndexOf(user, design[after].Item); place >= 0) {
            // Going before the first link of a group, the item takes over its flag; otherwise it
            // would end up in the group before.
            user.insert(place, {item, std::exchange(user[place].BeginGroup, false)});
            return;
        }
    }
    // An item that is a group of its own goes behind the whole group of the nearest earlier item
    // that the user still has.
    for (qsizetype before = start - 1; end - start == 1 && before >= 0; --before) {
        if (const qsizetype place = IndexOf(user, design[before].Item); place >= 0) {
            user.insert(GroupEnd(user, place), {item, true});
            return;
        }
    }
    user.append({item, true});
}

} // namespace

QByteArray TBarLayout::ToBytes() const
{
    QJsonObject bars;
    for (auto bar = Links.begin(); bar != Links.end(); ++bar) {
        QJsonArray items;
        for (const TNamedLink& link : *bar) {
            if (link.BeginGroup)
                items.append(GroupMark);
            items.append(link.Item);
        }
        bars[bar.key()] = items;
    }
    return QJsonDocument(QJsonObject{{"placement", QString(Placement.toBase64())}, {"bars", bars}})
        .toJson(QJsonDocument::Compact);
}

std::optional<TBarLayout> TBarLayout::FromBytes(const QByteArray& bytes)
{
    // Malformed JSON gives an empty object here, so it fails the test below like any other foreign
    // data.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    if (!root["bars"].isObject())
        return std::nullopt;
    TBarLayout layout{QByteArray::fromBase64(root["placement"].toString().toLatin1())};
    const QJsonObject bars = root["bars"].toObject();
    for (const QString& name : bars.keys()) {
        // Creates the entry even for an empty array, so a bar that the user has emptied stays
        // known as empty.
        TNamedLinks& links = layout.Links[name];
        bool beginGroup = false;
        for (const QJsonValue item : bars[name].toArray()) {
            if (item != GroupMark && IndexOf(links, item.toString()) < 0)
                links.append({item.toString(), beginGroup});
            // Two marks in a row count as one, and a mark before a skipped duplicate is lost.
            beginGroup = item == GroupMark;
        }
    }
    return layout;
}

TNamedLinks MergeBarLinks(TNamedLinks user, const TNamedLinks& oldDesign, const TNamedLinks& newDesign)
{
    for (qsizetype i = 0; i < newDesign.size(); ++i) {
        // An item in the old design but not on the user's bar was removed by the user, so it is
        // not new. Going in ascending order lets a later new item anchor on one just placed.
        if (IndexOf(oldDesign, newDesign[i].Item) < 0 && IndexOf(user, newDesign[i].Item) < 0)
            PlaceNewItem(user, newDesign, i);
    }
    for (const TNamedLink& link : oldDesign) {
        if (IndexOf(newDesign, link.Item) < 0)
            RemoveLink(user, link.Item);
    }
    return user;
}

} // namespace quillon
