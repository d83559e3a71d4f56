#pragma once

#include <QString>
#include <QTemporaryDir>

namespace quillon::test {

/// Gives the process a home folder of its own and no display, so that it cannot touch the user's settings. ctest runs
/// each test in its own process, so every test starts with empty settings.
class TPrivateHome {
public:
    TPrivateHome();

private:
    QTemporaryDir m_root;
};

/// A path below the root of the checkout, such as SourcePath("tests/netfiles/data/odd.ora").
QString SourcePath(const QString& relative);

/// A path below the build folder, such as BuildPath("oracle_home").
QString BuildPath(const QString& relative);

/// A path in a folder that is removed when the process ends. The file is not created.
QString TempPath(const QString& name);

} // namespace quillon::test
