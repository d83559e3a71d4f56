#include "compare/core_service.h"
#include "compare/oracle/compare_consts.h"
#include "compare/oracle/ora_compare.h"
#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "support/testing.h"

#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

TEST(CompareFilter, MasksAndExpressions)
{
    struct Case {
        QString Text;
        bool RegExp;
        QString Name;
        bool Matches;
    };
    for (const Case& c : {
             Case{"EMP*, DEPT*", false, "EMPLOYEES", true},
             Case{"EMP*, DEPT*", false, "dept_totals", true},
             Case{"EMP*, DEPT*", false, "SALGRADE", false},
             Case{"EMP DEPT", false, "DEPT", true},
             Case{"\"EMP DEPT\"", false, "DEPT", false},
             Case{"\"EMP DEPT\"", false, "emp dept", true},
             // Within quotes a doubled quote is one quote of the name.
             Case{"\"O\"\"BRIEN\", DEPT", false, "O\"BRIEN", true},
             Case{"\"O\"\"BRIEN\", DEPT", false, "OBRIEN", false},
             Case{"EMP", false, "EMP", true},
             Case{"EMP", false, "EMPS", false},
             Case{"E?P_[A-C]*", false, "EMP_B1", true},
             // A range holds both its ends; "!" leaves a set out.
             Case{"[A-C]*", false, "CUSTOMERS", true},
             Case{"[A-C]*", false, "DEPT", false},
             Case{"[!A-C]*", false, "CUSTOMERS", false},
             Case{"[!A-C]*", false, "DEPT", true},
             // A set of letters picks those it lists, whatever their case.
             Case{"EMP_[BX]*", false, "emp_x1", true},
             Case{"EMP_[BX]*", false, "EMP_C1", false},
             Case{"EMP_[!BX]*", false, "EMP_B1", false},
             Case{"EMP_[!BX]*", false, "EMP_C1", true},
             Case{"", false, "ANY", true},
             Case{"^EMP", true, "EMPLOYEES", true},
             Case{"^EMP", true, "OLD_EMP", false},
             Case{"^emp", true, "EMPLOYEES", true},
             // An expression stays as typed: \d stays a digit.
             Case{"^T\\d+$", true, "T12", true},
             Case{"^T\\d+$", true, "TAB", false},
         }) {
        TgvnFilter filter;
        filter.SetRegExp(c.RegExp);
        filter.SetText(c.Text);
        EXPECT_EQ(filter.Matches(c.Name), c.Matches) << c.Text.toStdString() << " / " << c.Name.toStdString();
    }
    TgvnFilter filter;
    EXPECT_FALSE(filter.Matches(""));
    // A case-sensitive expression takes its letters as typed; a mask ignores letter case all the same.
    filter.SetCaseSensitive(true);
    for (const auto& [text, regExp, name, matches] :
         {Case{"^emp", true, "EMPLOYEES", false}, Case{"^emp", true, "employees", true},
          Case{"emp*", false, "EMPLOYEES", true}}) {
        filter.SetRegExp(regExp);
        filter.SetText(text);
        EXPECT_EQ(filter.Matches(name), matches) << text.toStdString() << " / " << name.toStdString();
    }
}

TEST(CompareOptions, RegistrationParentsAndStoredForm)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    TnewOraCompareOptions options;
    // Libraries register DB Link twice and hold it once; the name is always compared.
    const TgvnCompareOptionsCollection& libraries = *options.FindOption(28);
    EXPECT_EQ(libraries.Options.size(), 3u);
    EXPECT_NE(libraries.FindPropertyOption(119), nullptr);
    EXPECT_EQ(options.FindOption(54)->Caption, "View Constraints Compare Options");
    EXPECT_EQ(options.FindOption(53)->Caption, "Constraints Compare Options");
    // Role grants follow roles, not users.
    options.FindOption(35)->Enabled = false;
    EXPECT_TRUE(options.FindOption(174)->IsEnabled());
    options.FindOption(52)->Enabled = false;
    EXPECT_FALSE(options.FindOption(174)->IsEnabled());
    EXPECT_TRUE(options.FindOption(43)->IsCompareOnly(310));
    // A kind follows every kind above it: the columns of tables follow schemas too.
    options.FindOption(49)->Enabled = false;
    EXPECT_FALSE(options.FindOption(3)->IsEnabled());
    options.FindOption(49)->Enabled = true;
    EXPECT_TRUE(options.FindOption(3)->IsEnabled());

    options.FindOption(2)->Filter.SetText("EMP*");
    options.FindOption(2)->Items = {"SCOTT.BONUS", "SCOTT.SALGRADE"};
    options.SourceSchema = "SCOTT";
    QTemporaryDir folder;
    const QString fileName = folder.filePath("options.ini");
    {
        TIniFile ini(fileName);
        options.SaveToStorage(ini, "Options");
        ini.UpdateFile();
    }
    const TIniFile ini(fileName);
    EXPECT_FALSE(ini.ReadBool("Users Compare Options", "Users Compare Options Enabled", true));
    EXPECT_FALSE(ini.ReadBool("Sys Privileges Compare Options", "Sys Privileges Compare Options Enabled", true));
    TnewOraCompareOptions loaded;
    loaded.LoadFromStorage(ini, "Options");
    EXPECT_EQ(loaded.FindOption(2)->Filter.Text(), "EMP*");
    EXPECT_EQ(loaded.FindOption(2)->Items, (QStringList{"SCOTT.BONUS", "SCOTT.SALGRADE"}));
    EXPECT_EQ(loaded.SourceSchema, "SCOTT");
    EXPECT_FALSE(loaded.FindOption(35)->Enabled);
    EXPECT_TRUE(loaded.CaseSensitive);
    EXPECT_FALSE(loaded.CompareInvalid);
    // A missing value has the stored form's default, which differs from a new object's.
    TnewOraCompareOptions empty;
    TgvnCompareOptionsCollection& tables = *empty.FindOption(2);
    tables.Items = {"KEPT"};
    tables.Enabled = tables.GenerateAlterScripts = tables.GenerateDropScripts = tables.GenerateCreateScripts = false;
    tables.Filter.SetCaseSensitive(true);
    tables.Filter.SetRegExp(true);
    empty.CaseSensitive = empty.AddComments = true;
    empty.AnalyzeRenamedObjects = empty.UseDependency = false;
    empty.LoadFromStorage(TIniFile(folder.filePath("empty.ini")), "Options");
    EXPECT_EQ(
        (std::vector<bool>{empty.CaseSensitive, empty.AddComments, empty.AnalyzeRenamedObjects, empty.UseDependency}),
        (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ((std::vector<bool>{tables.Enabled, tables.GenerateAlterScripts, tables.GenerateDropScripts,
                                 tables.GenerateCreateScripts, tables.Filter.CaseSensitive(), tables.Filter.RegExp()}),
              (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(tables.Items, QStringList{"KEPT"});
}

TEST(CompareOptions, EachStatementKindAddressesItsOwnScriptSwitch)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    for (const ScriptKind kind : {ScriptKind::Create, ScriptKind::Alter, ScriptKind::Drop}) {
        TnewOraCompareOptions options;
        TgvnCompareOptionsCollection& tables = *options.FindOption(2);
        tables.SetScriptFlag(kind, false);
        const bool switches[] = {tables.GenerateCreateScripts, tables.GenerateAlterScripts, tables.GenerateDropScripts};
        for (const ScriptKind each : {ScriptKind::Create, ScriptKind::Alter, ScriptKind::Drop}) {
            EXPECT_EQ(switches[int(each)], each != kind) << int(kind) << " " << int(each);
            EXPECT_EQ(tables.GetScriptFlag(each), each != kind) << int(kind) << " " << int(each);
        }
    }
}

TEST(CompareOptions, ACopyHasTheOriginalsChoices)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    TnewOraCompareOptions options;
    options.FindOption(2)->Filter.SetText("EMP*");
    options.FindOption(2)->GenerateDropScripts = false;
    options.FindOption(35)->Enabled = false;
    options.SourceSchema = "SCOTT";
    options.TargetSchema = "HR";
    options.AnalyzeRenamedObjects = options.UseDependency = false;
    options.CaseSensitive = options.AddComments = options.CompareInvalid = options.DropObjectsWithData = true;
    TnewOraCompareOptions copy;
    copy.Assign(options);
    QTemporaryDir folder;
    const auto stored = [&](const TgvnCompareOptions& each, const QString& name) {
        TIniFile ini(folder.filePath(name));
        each.SaveToStorage(ini, "Options");
        ini.UpdateFile();
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(stored(copy, "copy.ini"), stored(options, "original.ini"));
    EXPECT_TRUE(copy.CompareInvalid && copy.DropObjectsWithData);
    // A kind under a disabled parent is copied as disabled: enabling the parent of the copy leaves it so.
    copy.FindOption(35)->Enabled = true;
    EXPECT_FALSE(copy.FindOption(175)->IsEnabled());
    EXPECT_TRUE(copy.FindOption(2)->IsEnabled());
}

TEST(CompareOptions, EachChoiceComesBackFromTheStoredFormOnItsOwn)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    using Options = TnewOraCompareOptions;
    // Each choice turned away from its default alone, so that one stored under another's key shows.
    const std::pair<const char*, std::function<bool&(Options&)>> choices[] = {
        {"create", [](Options& each) -> bool& { return each.FindOption(2)->GenerateCreateScripts; }},
        {"alter", [](Options& each) -> bool& { return each.FindOption(2)->GenerateAlterScripts; }},
        {"drop", [](Options& each) -> bool& { return each.FindOption(2)->GenerateDropScripts; }},
        {"enabled", [](Options& each) -> bool& { return each.FindOption(2)->Enabled; }},
        {"property", [](Options& each) -> bool& { return each.FindOption(2)->Options.front().Enabled; }},
        {"renamed", [](Options& each) -> bool& { return each.AnalyzeRenamedObjects; }},
        {"dependencies", [](Options& each) -> bool& { return each.UseDependency; }},
        {"case", [](Options& each) -> bool& { return each.CaseSensitive; }},
        {"comments", [](Options& each) -> bool& { return each.AddComments; }},
    };
    QTemporaryDir folder;
    for (const auto& [name, choice] : choices) {
        Options options;
        choice(options) = !choice(options);
        const QString fileName = folder.filePath(QString(name) + ".ini");
        {
            TIniFile ini(fileName);
            options.SaveToStorage(ini, "Options");
            ini.UpdateFile();
        }
        Options loaded;
        loaded.LoadFromStorage(TIniFile(fileName), "Options");
        for (const auto& [other, each] : choices)
            EXPECT_EQ(each(loaded), each(options)) << name << " changed, " << other << " read back";
    }
    for (const auto& [caseSensitive, regExp] : {std::pair{true, false}, {false, true}}) {
        Options options;
        options.FindOption(2)->Filter.SetCaseSensitive(caseSensitive);
        options.FindOption(2)->Filter.SetRegExp(regExp);
        TIniFile ini(folder.filePath("filter.ini"));
        options.SaveToStorage(ini, "Options");
        ini.UpdateFile();
        Options loaded;
        loaded.LoadFromStorage(TIniFile(folder.filePath("filter.ini")), "Options");
        EXPECT_EQ(loaded.FindOption(2)->Filter.CaseSensitive(), caseSensitive);
        EXPECT_EQ(loaded.FindOption(2)->Filter.RegExp(), regExp);
    }
    // A property that the stored form leaves out is compared.
    Options empty;
    for (TgvnCompareOption& option : empty.FindOption(2)->Options)
        option.Enabled = false;
    empty.LoadFromStorage(TIniFile(folder.filePath("empty.ini")), "Options");
    for (const TgvnCompareOption& option : empty.FindOption(2)->Options)
        EXPECT_TRUE(option.Enabled) << option.PropertyId;
}

TEST(CompareOptions, TheFirstKindSectionWithASchemaNamesTheMapping)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    TnewOraCompareOptions options;
    QTemporaryDir folder;
    const QString fileName = folder.filePath("schemas.ini");
    {
        TIniFile ini(fileName);
        ini.WriteString(options.KindOption(0).Caption, "MasterSchema", "SCOTT");
        ini.WriteString(options.KindOption(1).Caption, "MasterSchema", "HR");
        ini.WriteString(options.KindOption(1).Caption, "TargetSchema", "BLANK");
        ini.UpdateFile();
    }
    options.LoadFromStorage(TIniFile(fileName), "Options");
    EXPECT_EQ(options.SourceSchema, "SCOTT");
    EXPECT_EQ(options.TargetSchema, "BLANK");
}

TEST(CompareOptions, SchemaToSchemaNeedsBoth)
{
    TnewOraCompareOptions options;
    options.SourceSchema = "SCOTT";
    EXPECT_FALSE(options.IsSchemaToSchema());
    EXPECT_TRUE(options.SourceSchema.isEmpty());
}

TEST(CompareCaptions, OracleAnswersAndTheBaseForTheRest)
{
    const TOraCompareConsts& consts = TOraCompareConsts::Instance();
    EXPECT_STREQ(consts.GetObjectTypeInfo(63)->DefaultText, "View Triggers");
    EXPECT_STREQ(consts.GetObjectTypeInfo(63)->Ident, "sTriggerList");
    EXPECT_STREQ(consts.GetPropertyCaption(254)->Ident, "sBackUped");
    EXPECT_STREQ(consts.GetPropertyCaption(254)->DefaultText, "BackedUp");
    EXPECT_STREQ(consts.GetPropertyCaption(245)->Ident, "sParallelParameters");
    EXPECT_STREQ(consts.GetObjectTypeInfo(2)->DefaultText, "Tables");
    EXPECT_THROW(GetComparePropertyCaption(consts, 343), EError);
    // Every property that the Oracle options register has a caption.
    InstallInfoCallbacks(&consts);
    EXPECT_NO_THROW(TnewOraCompareOptions());
}

TEST(CompareCaptions, APropertyIsLocalizedByItsCaptionSaveForAFew)
{
    // The identifier is "s" and the caption without its blanks, but for these.
    const std::map<int, std::pair<const char*, const char*>> irregular{
        {254, {"sBackUped", "BackedUp"}},
        {307, {"sFunctionList", "Functions"}},
        {308, {"sProcedureList", "Procedures"}},
        {340, {"sMinExtentLen", "Min Extent Length"}},
        {352, {"sPathName", "Path"}},
        {657, {"sRuleSetOwner", "Ruleset Owner"}},
        {658, {"sRuleSetName", "Ruleset Name"}},
        {753, {"sAdminOpt", "Admin option"}},
        {767, {"sVirtualCol", "Virtual Column"}},
        {769, {"sGenAlways", "Generate Always"}},
        {770, {"sIdentOpts", "Identity Options"}},
        {412, {"sGrants", "Grants"}},
    };
    const TOraCompareConsts& consts = TOraCompareConsts::Instance();
    QStringList odd;
    for (int code = 0; code <= 770; ++code) {
        // The product-neutral captions are the base's own.
        const std::optional<TCompareCaption> caption = consts.GetPropertyCaption(code);
        if (!caption || consts.TBaseCompareConsts::GetPropertyCaption(code))
            continue;
        const QString ident = caption->Ident;
        const QString text = caption->DefaultText;
        if (const auto found = irregular.find(code); found != irregular.end()) {
            if (ident != found->second.first || text != found->second.second)
                odd += QString("%1 %2 %3").arg(code).arg(ident, text);
        } else if (ident != "s" + QString(text).remove(' ')) {
            odd += QString("%1 %2 %3").arg(code).arg(ident, text);
        }
    }
    EXPECT_EQ(odd, QStringList());
}

TEST(CompareSideCaption, ConnectDescriptorGivesServiceOnHost)
{
    EXPECT_EQ(DescriptorCaption("(DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = dbhost)(PORT = 1521))"
                                "(CONNECT_DATA = (SERVICE_NAME = orcl)))"),
              "orcl on dbhost");
    EXPECT_EQ(DescriptorCaption("ORCL"), QString());
}

/// A service whose steps are scripted by a test.
class TScriptedService : public TCoreService {
public:
    bool Runs = true;
    bool Fails = false;
    bool Executed = false;
    QStringList Messages;

    TScriptedService()
    {
        OnMessage = [this](TCoreService&, const QString& text, int kind) {
            Messages += QString("%1 %2").arg(kind).arg(text);
        };
    }

protected:
    bool CanRun() override { return Runs; }
    void Execute() override
    {
        Executed = true;
        if (Fails)
            throw EError("disk full");
    }
};

TEST(CoreService, RunLogsItsStepsAndFailures)
{
    {
        TScriptedService service;
        service.Run();
        EXPECT_TRUE(service.GetSuccess());
        EXPECT_EQ(service.Messages, (QStringList{"1 Operation started!", "1 End of operation!"}));
    }
    {
        TScriptedService service;
        service.Runs = false;
        bool prepared = false;
        service.OnPrepare = [&](TCoreService&) { prepared = true; };
        service.Run();
        EXPECT_FALSE(service.GetSuccess());
        EXPECT_FALSE(prepared);
        EXPECT_EQ(service.Messages, QStringList{"3 Failed: Could not prepare the service!"});
    }
    for (const int stopAt : {1, 2}) {
        // Stopped before its preparation, or once prepared: the run ends silently without its work.
        TScriptedService service;
        int asked = 0;
        bool prepared = false;
        service.OnPrepare = [&](TCoreService&) { prepared = true; };
        service.OnCheckStop = [&](TCoreService&, bool& stop) { stop = ++asked >= stopAt; };
        service.Run();
        EXPECT_FALSE(service.GetSuccess()) << stopAt;
        EXPECT_FALSE(service.Executed) << stopAt;
        EXPECT_EQ(prepared, stopAt == 2);
        EXPECT_TRUE(service.Messages.isEmpty()) << service.Messages.join(", ").toStdString();
    }
    {
        TScriptedService service;
        service.Fails = true;
        bool afterRun = false;
        service.OnAfterRun = [&](TCoreService&) { afterRun = true; };
        service.Run();
        EXPECT_FALSE(service.GetSuccess());
        EXPECT_TRUE(afterRun);
        EXPECT_EQ(service.Messages,
                  (QStringList{"1 Operation started!", "3 Failed: disk full", "1 End of operation!"}));
    }
    {
        TScriptedService service;
        service.Fails = true;
        service.RaiseErrors = true;
        bool afterRun = false;
        service.OnAfterRun = [&](TCoreService&) { afterRun = true; };
        EXPECT_THROW(service.Run(), EError);
        EXPECT_FALSE(afterRun);
        EXPECT_EQ(service.Messages, (QStringList{"1 Operation started!", "3 Failed: disk full"}));
    }
    {
        // A failure after the work is a failure of the run, and so is one of its preparation.
        TScriptedService service;
        service.OnAfterRun = [](TCoreService&) { throw EError("log not written"); };
        service.Run();
        EXPECT_FALSE(service.GetSuccess());
        EXPECT_EQ(service.Messages, (QStringList{"1 Operation started!", "1 End of operation!", "3 log not written"}));
    }
    {
        TScriptedService service;
        service.OnPrepare = [](TCoreService&) { throw EError("no session"); };
        service.Run();
        EXPECT_FALSE(service.GetSuccess());
        EXPECT_FALSE(service.Executed);
        EXPECT_EQ(service.Messages, QStringList{"3 no session"});
    }
    {
        TScriptedService service;
        service.Localize = [](const QString& identifier, const QString&) { return "<" + identifier + ">"; };
        QStringList second;
        service.OnMessage2 = [&](TCoreService&, const QString& text, int) { second += text; };
        service.Run();
        EXPECT_EQ(second, (QStringList{"<sOperationStarted>", "<sEndOfOperation>"}));
    }
}

} // namespace
} // namespace quillon::test
