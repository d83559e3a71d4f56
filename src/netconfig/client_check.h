#pragma once

// What is wrong with the Oracle clients of this machine. No widgets.

#include <QList>
#include <QString>

namespace quillon {

struct TCheckedItem {
    QString Text{};
    bool Passed = true;
};

/// The findings on one home, or on the TNS_ADMIN folder.
struct TCheckedHome {
    /// With the numbers of the report.
    enum class Kind { Home = 0, TnsAdmin = 3 };

    bool IsValid() const;
    QString Status() const;
    /// Empty for a valid home.
    QString Note() const;

    Kind EntryKind = Kind::Home;
    QString Name;
    QString Directory;
    QString NlsLang;
    /// Where the home was found.
    QString Source;
    TCheckedItem DirectoryCheck, OciVersion, TnsNames, NlsLangCheck, SqlBin;
};

QList<TCheckedHome> CheckOracleClients();
bool IsValidNlsLang(const QString& value);
/// 40 upper-case hexadecimal digits.
QString Sha1HexDigest(const QString& text);
/// For a support request; its last line is the digest of the others.
QString ClientReport(const QList<TCheckedHome>& homes);

} // namespace quillon
