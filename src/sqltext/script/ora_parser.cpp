/*
 * Feeds chunks of the source to a scanner, hands the statements it yields to the base class, and
 * can order the finished list through an index.
 */
#include "sqltext/script/ora_parser.h"

#include "sqltext/script/statement_scanner.h"

#include <numeric>

namespace quillon {

std::vector<qsizetype> TOraParser::SortedIndex() const
{
    const TStatementList statements = Statements().Snapshot();
    // The key refers to the statements instead of copying their names, so the snapshot must
    // outlive the sort.
    const auto keyOf = [&statements](qsizetype index) {
        const TBaseStatement& statement = *statements[index];
        return std::tie(GetStatementInfo(statement.Kind).Group, statement.ObjectName, statement.Kind);
    };
    std::vector<qsizetype> indexes(statements.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    // Stable, so that statements with equal keys keep their script order.
    std::stable_sort(indexes.begin(), indexes.end(), [&](qsizetype a, qsizetype b) { return keyOf(a) < keyOf(b); });
    return indexes;
}

void TOraParser::Split(const TScriptSource& source)
{
    TOraStatementScanner scanner;
    scanner.ShareScript(source.Text);
    // The scanner is asked before the source, so a chunk is read only when the text at hand yields
    // no further statement. With 300000 characters pending and the default ChunkSize, the next
    // read asks for 300000.
    while (!IsStopped()) {
        if (std::optional<TBaseStatement> statement = scanner.NextStatement()) {
            AddStatement(std::move(*statement));
        } else if (scanner.AtEnd()) {
            break;
        } else {
            // A token longer than a chunk is read again with each one, so the chunks grow with it.
            scanner.Append(source.Read(std::max(ChunkSize, scanner.PendingLength())));
        }
    }
}

TStatementList SplitOraScript(const QString& script)
{
    TOraParser parser;
    parser.ParseText(script);
    return parser.Statements().Snapshot();
}

} // namespace quillon
