/*
 * Checks the model behind a schema comparison: name filters, the options with their stored form,
 * the captions, and the service that runs the steps. The tests of the stored form install the
 * Oracle captions, change an options object, write it to an INI file in a temporary folder and
 * read it into another object. Captions matter there because those of the kinds name the sections
 * of the file, which is why the caption tests hold codes, identifiers and texts to fixed lists.
 * The service tests use a scripted subclass whose recorded messages show the order of the steps in
 * a run.
 */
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

// Commas and blanks both part one mask from the next, unless quotes hold them together. A mask
// must fit the whole name, so EMP does not take EMPS, while an expression may match a part of it,
// so ^EMP takes EMPLOYEES.
TEST(CompareFilter, MasksAndExpressions)
{
    struct Case {
        QString Text;
        bool RegExp;
        QString Name;
        bool Matches;
    };
    // As an example, E?P_[A-C]* takes EMP_B1: the question mark stands for M, the range for B and
    // the asterisk for 1. EMP*_X refuses EMP_X1, because the 1 is left over after the mask has
    // ended.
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
             // An asterisk within a mask stands for any run of letters, none too.
             Case{"EMP*_X", false, "EMP_DEPT_X", true},
             Case{"EMP*_X", false, "EMP_X", true},
             Case{"EMP*_X", false, "EMP_X1", false},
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
        // A filter of its own for each row keeps the settings of one row out of the next.
        TgvnFilter filter;
        filter.SetRegExp(c.RegExp);
        filter.SetText(c.Text);
        EXPECT_EQ(filter.Matches(c.Name), c.Matches) << c.Text.toStdString() << " / " << c.Name.toStdString();
    }
    TgvnFilter filter;
    // The empty filter let ANY through above, yet it does not take an empty name.
    EXPECT_FALSE(filter.Matches(""));
    // A case-sensitive expression takes its letters as typed; a mask ignores letter case all the same.
    filter.SetCaseSensitive(true);
    // The three rows share one filter, so the last one also shows that going back from an
    // expression to a mask leaves nothing of the expression behind.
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
    // Installed before the options are built, because their captions come from this source and
    // name the sections of the stored form.
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    TnewOraCompareOptions options;
    // Libraries register DB Link twice and hold it once; the name is always compared.
    const TgvnCompareOptionsCollection& libraries = *options.FindOption(28);
    EXPECT_EQ(libraries.Options.size(), 3u);
    EXPECT_NE(libraries.FindPropertyOption(119), nullptr);
    // Codes 53 and 54 share the caption Constraints. The sub name of 54, View Constraints, is what
    // keeps their two sections apart.
    EXPECT_EQ(options.FindOption(54)->Caption, "View Constraints Compare Options");
    EXPECT_EQ(options.FindOption(53)->Caption, "Constraints Compare Options");
    // Role grants follow roles, not users.
    options.FindOption(35)->Enabled = false;
    EXPECT_TRUE(options.FindOption(174)->IsEnabled());
    // Kind 35 is still off here, so the change in the answer for 174 comes from 52 alone.
    options.FindOption(52)->Enabled = false;
    EXPECT_FALSE(options.FindOption(174)->IsEnabled());
    EXPECT_TRUE(options.FindOption(43)->IsCompareOnly(310));
    // A kind follows every kind above it: the columns of tables follow schemas too.
    options.FindOption(49)->Enabled = false;
    EXPECT_FALSE(options.FindOption(3)->IsEnabled());
    // Enabled is a kind's own switch, while IsEnabled also asks the kinds above it. Kind 3
    // therefore comes back as soon as 49 is on again, without its own switch having been touched.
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
        // Puts the values on disk. The block then ends the writer before the same file is opened
        // for reading.
        ini.UpdateFile();
    }
    const TIniFile ini(fileName);
    // The default of true makes a missing key fail the check.
    EXPECT_FALSE(ini.ReadBool("Users Compare Options", "Users Compare Options Enabled", true));
    // The switch of Sys Privileges was not touched; its section says false because a kind is
    // stored with the state that the kinds above it leave it.
    EXPECT_FALSE(ini.ReadBool("Sys Privileges Compare Options", "Sys Privileges Compare Options Enabled", true));
    TnewOraCompareOptions loaded;
    loaded.LoadFromStorage(ini, "Options");
    EXPECT_EQ(loaded.FindOption(2)->Filter.Text(), "EMP*");
    EXPECT_EQ(loaded.FindOption(2)->Items, (QStringList{"SCOTT.BONUS", "SCOTT.SALGRADE"}));
    EXPECT_EQ(loaded.SourceSchema, "SCOTT");
    EXPECT_FALSE(loaded.FindOption(35)->Enabled);
    // CaseSensitive was not changed before saving, so this is a new object's default brought back
    // through the file. A file without the key gives false, as the checks further down show.
    EXPECT_TRUE(loaded.CaseSensitive);
    EXPECT_FALSE(loaded.CompareInvalid);
    // A missing value has the stored form's default, which differs from a new object's.
    TnewOraCompareOptions empty;
    TgvnCompareOptionsCollection& tables = *empty.FindOption(2);
    tables.Items = {"KEPT"};
    // These switches, and the flags set after them, are given the opposite of what the load is
    // expected to leave, so a value that the load passes over would show.
    tables.Enabled = tables.GenerateAlterScripts = tables.GenerateDropScripts = tables.GenerateCreateScripts = false;
    tables.Filter.SetCaseSensitive(true);
    tables.Filter.SetRegExp(true);
    empty.CaseSensitive = empty.AddComments = true;
    empty.AnalyzeRenamedObjects = empty.UseDependency = false;
    // Nothing has written empty.ini, so each value that is read falls back to its default.
    empty.LoadFromStorage(TIniFile(folder.filePath("empty.ini")), "Options");
    EXPECT_EQ(
        (std::vector<bool>{empty.CaseSensitive, empty.AddComments, empty.AnalyzeRenamedObjects, empty.UseDependency}),
        (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ((std::vector<bool>{tables.Enabled, tables.GenerateAlterScripts, tables.GenerateDropScripts,
                                 tables.GenerateCreateScripts, tables.Filter.CaseSensitive(), tables.Filter.RegExp()}),
              (std::vector<bool>{true, true, true, true, false, false}));
    // The list of names is the exception to the defaults: without a count in the file it stays as
    // it was.
    EXPECT_EQ(tables.Items, QStringList{"KEPT"});
}

TEST(CompareOptions, EachStatementKindAddressesItsOwnScriptSwitch)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    for (const ScriptKind kind : {ScriptKind::Create, ScriptKind::Alter, ScriptKind::Drop}) {
        // New options for each kind, since a switch turned off for the kind before would otherwise
        // still be off.
        TnewOraCompareOptions options;
        TgvnCompareOptionsCollection& tables = *options.FindOption(2);
        tables.SetScriptFlag(kind, false);
        // The order must follow the values of ScriptKind, which serve as indexes below. For Alter
        // the array reads true, false, true, so only index 1 differs.
        const bool switches[] = {tables.GenerateCreateScripts, tables.GenerateAlterScripts, tables.GenerateDropScripts};
        for (const ScriptKind each : {ScriptKind::Create, ScriptKind::Alter, ScriptKind::Drop}) {
            EXPECT_EQ(switches[int(each)], each != kind) << int(kind) << " " << int(each);
            // Asked besides the fields, since a setter and a getter that mix up two kinds in the
            // same way would agree with each other.
            EXPECT_EQ(tables.GetScriptFlag(each), each != kind) << int(kind) << " " << int(each);
        }
    }
}

// The copy and its original are compared by the bytes of their stored forms, which covers the
// stored values without naming them one by one.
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
    // Writes the options to a file of the given name and returns its content. UpdateFile has to
    // come first, because the file is read back while the writer still exists.
    const auto stored = [&](const TgvnCompareOptions& each, const QString& name) {
        TIniFile ini(folder.filePath(name));
        each.SaveToStorage(ini, "Options");
        ini.UpdateFile();
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(stored(copy, "copy.ini"), stored(options, "original.ini"));
    // Checked directly as well, so that the result for these two does not depend on whether the
    // stored form holds them.
    EXPECT_TRUE(copy.CompareInvalid && copy.DropObjectsWithData);
    // A kind under a disabled parent is copied as disabled: enabling the parent of the copy leaves it so.
    copy.FindOption(35)->Enabled = true;
    EXPECT_FALSE(copy.FindOption(175)->IsEnabled());
    EXPECT_TRUE(copy.FindOption(2)->IsEnabled());
}

// Nine choices are each turned once and all nine are read back each time. If the drop switch were
// stored under the key of alter, the rounds for these two would show values that differ from those
// saved.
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
        // Turned relative to the value a new object has, so the table need not know the defaults.
        choice(options) = !choice(options);
        const QString fileName = folder.filePath(QString(name) + ".ini");
        {
            TIniFile ini(fileName);
            options.SaveToStorage(ini, "Options");
            ini.UpdateFile();
        }
        // Starts from a new object's defaults, so the turned choice can come from nowhere but the
        // file.
        Options loaded;
        loaded.LoadFromStorage(TIniFile(fileName), "Options");
        // The expected values are those of the saved object, so choices that were left alone must
        // keep their defaults too.
        for (const auto& [other, each] : choices)
            EXPECT_EQ(each(loaded), each(options)) << name << " changed, " << other << " read back";
    }
    // One flag is on while the other is off, in both ways, so two flags that changed places would
    // be noticed.
    for (const auto& [caseSensitive, regExp] : {std::pair{true, false}, {false, true}}) {
        Options options;
        options.FindOption(2)->Filter.SetCaseSensitive(caseSensitive);
        options.FindOption(2)->Filter.SetRegExp(regExp);
        // Both rounds use the same file. The second must write its false over the true of the
        // first, or the old value would be read back.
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
    // Turned off first, so that the true found afterwards must have been set by the load and
    // cannot be a leftover of the constructor.
    for (TgvnCompareOption& option : empty.FindOption(2)->Options)
        option.Enabled = false;
    empty.LoadFromStorage(TIniFile(folder.filePath("empty.ini")), "Options");
    for (const TgvnCompareOption& option : empty.FindOption(2)->Options)
        EXPECT_TRUE(option.Enabled) << option.PropertyId;
}

/// One value of a kind's section in the stored options: the kind's index, the key and its text.
struct TStoredValue {
    int Kind;
    const char* Key;
    // Numbers are given as text too, such as "3" for a count, because the values are written with
    // WriteString.
    const char* Text;
};

/// Loads `options` from a file whose kind sections hold `values`.
void LoadStoredKinds(TgvnCompareOptions& options, std::initializer_list<TStoredValue> values)
{
    // The folder is removed when the function returns, so the file must be loaded before that.
    QTemporaryDir folder;
    const QString fileName = folder.filePath("options.ini");
    {
        TIniFile ini(fileName);
        // The section is named by the caption in the same options that are loaded afterwards, so
        // the two cannot disagree. Keys that are not listed stay absent from the file.
        for (const TStoredValue& value : values)
            ini.WriteString(options.KindOption(value.Kind).Caption, value.Key, value.Text);
        ini.UpdateFile();
    }
    options.LoadFromStorage(TIniFile(fileName), "Options");
}

// The source and the target are looked for separately. Kind 0 gives SCOTT as the source but has no
// target, so the target is the one of kind 1. HR and OTHER come after a value has been found and
// are passed over.
TEST(CompareOptions, TheFirstKindSectionWithASchemaNamesTheMapping)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    TnewOraCompareOptions options;
    LoadStoredKinds(options, {{0, "MasterSchema", "SCOTT"},
                              {1, "MasterSchema", "HR"},
                              {1, "TargetSchema", "BLANK"},
                              {2, "TargetSchema", "OTHER"}});
    EXPECT_EQ(options.SourceSchema, "SCOTT");
    EXPECT_EQ(options.TargetSchema, "BLANK");
}

// The count says how many keys to try, not how many names there are: with 3, Item_0 and Item_2
// give EMP and DEPT, and the missing Item_1 adds no empty name.
TEST(CompareOptions, ExcludedNamesAreReadFromTheKeysTheSectionHolds)
{
    InstallInfoCallbacks(&TOraCompareConsts::Instance());
    TnewOraCompareOptions options;
    options.KindOption(0).Items = QStringList{"KEPT"};
    // The old name must go, since a section with a count replaces the list. Kind 0 has no count
    // and keeps its own.
    options.KindOption(1).Items = QStringList{"STALE"};
    // The second name of three is missing, and the first kind's section counts none.
    LoadStoredKinds(options, {{1, "Item_Count", "3"}, {1, "Item_0", "EMP"}, {1, "Item_2", "DEPT"}});
    EXPECT_EQ(options.KindOption(0).Items, QStringList{"KEPT"});
    EXPECT_EQ(options.KindOption(1).Items, (QStringList{"EMP", "DEPT"}));
}

TEST(CompareOptions, SchemaToSchemaNeedsBoth)
{
    TnewOraCompareOptions options;
    options.SourceSchema = "SCOTT";
    // The question changes the options: with a source but no target the answer is no, and the
    // source is emptied. The check of the schema must therefore follow it.
    EXPECT_FALSE(options.IsSchemaToSchema());
    EXPECT_TRUE(options.SourceSchema.isEmpty());
}

TEST(CompareCaptions, OracleAnswersAndTheBaseForTheRest)
{
    const TOraCompareConsts& consts = TOraCompareConsts::Instance();
    EXPECT_STREQ(consts.GetObjectTypeInfo(63)->DefaultText, "View Triggers");
    EXPECT_STREQ(consts.GetObjectTypeInfo(63)->Ident, "sTriggerList");
    // The identifier and the text are checked apart, as neither can be derived from the other
    // here: sBackUped goes with BackedUp.
    EXPECT_STREQ(consts.GetPropertyCaption(254)->Ident, "sBackUped");
    EXPECT_STREQ(consts.GetPropertyCaption(254)->DefaultText, "BackedUp");
    EXPECT_STREQ(consts.GetPropertyCaption(245)->Ident, "sParallelParameters");
    EXPECT_STREQ(consts.GetObjectTypeInfo(2)->DefaultText, "Tables");
    // The member function returns an optional, which may be empty. This free function throws
    // instead when a code such as 343 has no caption.
    EXPECT_THROW(GetComparePropertyCaption(consts, 343), EError);
    // Every property that the Oracle options register has a caption.
    InstallInfoCallbacks(&consts);
    // Building the object is the whole check, because its constructor registers the properties.
    EXPECT_NO_THROW(TnewOraCompareOptions());
}

// By the rule, Parallel Parameters belongs to sParallelParameters. Functions would need sFunctions
// but has sFunctionList, so it stands in the table of exceptions.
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
    // The bound is the highest property code in the list of the next test. A caption with a higher
    // code is not looked at until the bound is raised.
    for (int code = 0; code <= 770; ++code) {
        // The product-neutral captions are the base's own.
        const std::optional<TCompareCaption> caption = consts.GetPropertyCaption(code);
        // The qualified call asks the base class's own version even though the object is of the
        // derived class. A code that the base answers is skipped, as is one without a caption.
        if (!caption || consts.TBaseCompareConsts::GetPropertyCaption(code))
            continue;
        const QString ident = caption->Ident;
        const QString text = caption->DefaultText;
        // An exception is held to its exact pair, so a changed identifier is noticed there as
        // well.
        if (const auto found = irregular.find(code); found != irregular.end()) {
            if (ident != found->second.first || text != found->second.second)
                odd += QString("%1 %2 %3").arg(code).arg(ident, text);
        } else if (ident != "s" + QString(text).remove(' ')) {
            odd += QString("%1 %2 %3").arg(code).arg(ident, text);
        }
    }
    // The mismatches are gathered and compared once, so a failure lists them together.
    EXPECT_EQ(odd, QStringList());
}

TEST(CompareCaptions, EveryOracleCodeShowsAndStoresItsOwnCaption)
{
    // The English captions also name where the options are stored, so a caption that moves to another code loses
    // the user's choices.
    struct TypeCase {
        int Code;
        const char* Ident;
        const char* Caption;
        // Empty except for code 54, which would otherwise look just like 53.
        const char* SubName;
        // Not unique: 53, 54, 173, 174 and 175 share image 86, and 11 and 63 share 74.
        int Image;
    };
    const TOraCompareConsts& consts = TOraCompareConsts::Instance();
    for (const TypeCase& c : std::initializer_list<TypeCase>{
             {11, "sDBTriggerList", "Database Triggers", "", 74},
             {12, "sContextList", "Contexts", "", 173},
             {13, "sProfileList", "Profiles", "", 174},
             {14, "sConsumerGroupList", "Consumer Groups", "", 178},
             {15, "sDirectoryList", "Directories", "", 167},
             {17, "sResourcePlanList", "Resource Plans", "", 180},
             {18, "sRollbackSegmentList", "Rollback Segments", "", 175},
             {19, "sRedoLogGroupList", "Redo Log Groups", "", 176},
             {20, "sPackageList", "Packages", "", 159},
             {21, "sPackageBodyList", "Package Bodies", "", 160},
             {22, "sClusterList", "Clusters", "", 161},
             {23, "sMaterializedViewList", "Materialized Views", "", 162},
             {24, "sObjectTypeBodyList", "Object Type Bodies", "", 165},
             {25, "sDatabaseLinkList", "Database Links", "", 164},
             {26, "sObjectTypeList", "Object Types", "", 182},
             {27, "sArrayTypeList", "Array Types", "", 166},
             {28, "sLibraryList", "Libraries", "", 104},
             {29, "sJavaSourceList", "Java Sources", "", 168},
             {30, "sJavaClassList", "Java Classes", "", 169},
             {31, "sIndexTypeList", "Index Types", "", 171},
             {32, "sDimensionList", "Dimensions", "", 172},
             {33, "sJavaResourceList", "Java Resources", "", 170},
             {34, "sMaterializedViewLogList", "Materialized View Logs", "", 163},
             {53, "sConstraintList", "Constraints", "", 86},
             {54, "sConstraintList", "Constraints", "View Constraints", 86},
             {63, "sTriggerList", "View Triggers", "", 74},
             {155, "sSchedulerScheduleList", "Scheduler Schedules", "", 356},
             {156, "sSchedulerProgramList", "Scheduler Programs", "", 357},
             {157, "sSchedulerChainList", "Scheduler Chains", "", 358},
             {158, "sSchedulerJobClassList", "Scheduler Job Classes", "", 359},
             {159, "sSchedulerJobList", "Scheduler Jobs", "", 360},
             {160, "sSchedulerWindowList", "Scheduler Windows", "", 361},
             {161, "sSchedulerWindowGroupsList", "Scheduler Window Groups", "", 362},
             {162, "sQueueList", "Queues", "", 320},
             {163, "sQueueTableList", "Queue Tables", "", 388},
             {173, "sSysPrivilegeList", "Sys Privileges", "", 86},
             {174, "sRoleGrantList", "Role Grants", "", 86},
             {175, "sUserTsQuotaList", "User Tablespace Quotas", "", 86},
         }) {
        // Adds the code to the message of a failed check, which would otherwise not tell the row.
        SCOPED_TRACE(c.Code);
        const std::optional<TCompareCaption> info = consts.GetObjectTypeInfo(c.Code);
        // Ends the test when there is no caption, because the checks below dereference it.
        ASSERT_TRUE(info);
        EXPECT_STREQ(info->Ident, c.Ident);
        EXPECT_STREQ(info->DefaultText, c.Caption);
        EXPECT_STREQ(info->SubName, c.SubName);
        EXPECT_EQ(int(info->ImageIndex), c.Image);
    }
    // Each entry is a code, a blank and the caption, and "; " parts the entries. The pieces of the
    // literal are joined as they stand, so a piece that ends an entry must end in "; ", or two
    // entries would run together.
    const QString properties =
        "49 Deferrable; 112 Identity; 120 With Check; 131 Files; 132 Parameter Name; 177 Grants; "
        "241 Is Materialized View Table; 242 Physical Attributes; 244 Cache; 245 Parallel Parameters; "
        "246 Object Type; 247 Organization Type; 248 Cluster Owner; 249 Cluster Name; 250 Cluster Fields; "
        "251 IOT Name; 252 Compression; 253 Logging; 254 BackedUp; 255 Partitioned; 256 Duration; "
        "257 Commit Rows Action; 258 Row Movement; 259 Properties; 260 IOT Type; 261 Drop Parameters; "
        "262 Constraint Type; 263 Invalid; 264 Index Name; 265 Rely; 266 Bad; 267 Generated; 268 Validated; "
        "269 Deferred; 270 Search Condition; 271 Index Physical Attributes; 272 Index Parallel Parameters; "
        "273 Referenced Constraint Table Name; 274 Referenced Constraint Name; 275 Sorting Type; "
        "276 Uniqueness Type; 277 Reverse; 278 Prefix Length; 280 Percent Threshold; 281 Join Index; "
        "282 Include Column; 283 Distinct Keys; 284 Function Index Status; 285 Domain Index Type Name; "
        "286 Domain Index Status; 287 Domain Index Parameters; 288 Domain Index Operation Status; "
        "289 Clustering Factor; 291 Secondary; 292 Status; 293 When Clause; 294 Referencing Parent As; "
        "295 Referencing Old As; 296 Referencing New As; 297 Nested Table Column Name; 298 Base Object Name; "
        "299 Base Object Type; 300 DDL Event Types; 301 DML Event Types; 302 Replace; 303 Name; 304 Source; "
        "305 Auth ID; 306 Wrapped; 307 Functions; 308 Procedures; 309 Start With; 310 Last Number; "
        "311 Cache Size; 312 OrderFlag; 313 Cycle Flag; 315 Data Type Owner; 316 Key Size; "
        "317 Average Blocks Per Key; 318 Hashkeys; 319 Hash Expression; 320 Instances; 321 Single Table; "
        "322 DB Link; 323 Public Synonym; 324 Object Owner; 325 File Name; 326 Force; 327 Resolver; "
        "328 Resolver Clause; 330 Levels; 331 Hierarchies; 332 Package; 333 Package Clause; "
        "334 Type Context; 335 Force Logging; 336 Block Size; 337 Segment Management Type; 338 File Type; "
        "339 Allocation Type; 340 Min Extent Length; 341 Default Table Compression; "
        "342 Tablespace Extent Management; 352 Path; 353 Mandatory; 354 Active Plan; 355 Cpu Method; "
        "356 Ident Type; 357 Password Expire Date; 358 External Name; 359 Proxy Client; 360 Proxy Roles; "
        "361 Profile; 363 With Read Only; 364 Check Options Constraint Name; 366 Format Identifier; "
        "367 Shared; 368 Public; 369 Connection Kind; 370 User; 371 Auth User; 372 Service Name; "
        "373 Object Identifier; 374 VarArray Limit; 375 Reference Datatype; 376 VarArray Kind; "
        "377 Implementation Schema; 379 Implementation Name; 381 Operators; 393 Updatable; "
        "394 Query Rewrite; 395 Subquery; 396 Log Table Name; 397 New Values; 398 With Object ID; "
        "399 With Primary Key; 400 With Row ID; 401 With Sequence; 402 Filter Columns; 410 Directives; "
        "411 Roles; 412 Grants; 413 Bindings; 414 Password; 441 Max Size; 544 Default Role; "
        "596 Program Type; 657 Ruleset Owner; 658 Ruleset Name; 659 Evaluation Interval; 660 Start Date; "
        "661 End Date; 662 Repeat Interval; 663 Program Action; 664 Resource Plan; 665 Program Args; "
        "666 Resource Consumer Group; 667 Service; 668 Log History; 669 Logging Level; 670 Next Start Date; "
        "671 Schedule Owner; 672 Schedule Name; 673 Program Owner; 674 Window Priority; 675 Program Name; "
        "676 Job Type; 677 Job Action; 678 Event Queue Owner; 679 Event Queue Name; 680 Event Queue Agent; "
        "681 Event Condition; 682 Event Rule; 683 Stop On Window Close; 684 Auto Drop; 685 Restartable; "
        "686 Job Class; 687 Job Priority; 688 Max Runs; 689 Max Failures; 690 Retry Count; "
        "691 Max Run Duration; 692 Raise Events; 693 Destination; 694 Queue Schema; 695 Queue Name; "
        "696 Queue Agent; 697 Queue Condition; 698 Chain Rules; 699 Chain Steps; 700 Queue Table Name; "
        "701 Queue Type; 702 Max Retries; 703 Retry Delay; 704 Retention; 705 Enqueue Enabled; "
        "706 Dequeue Enabled; 707 Subscribers; 708 Is Raw Payload; 709 OTSchema; 710 OTName; "
        "711 Supported Version; 712 Sort List; 713 Primary Instance; 714 Secondary Instance; "
        "715 Multiple Consumers; 716 Message Grouping; 717 Secure; 753 Admin option; 767 Virtual Column; "
        "768 Default On Null; 769 Generate Always; 770 Identity Options";
    QStringList wrong;
    for (const QString& entry : properties.split("; ")) {
        // The first blank ends the code; later ones belong to the caption. In "112 Identity" it is
        // at 3, so the first three characters give 112 and the text from 4 on is Identity.
        const qsizetype blank = entry.indexOf(' ');
        const int code = entry.left(blank).toInt();
        const std::optional<TCompareCaption> caption = consts.GetPropertyCaption(code);
        if (!caption || caption->DefaultText != entry.mid(blank + 1))
            wrong += entry;
    }
    // There is one separator fewer than there are entries, hence the added one. The fixed total
    // notices an entry lost from the list, or two that ran together, and must change when the list
    // does.
    EXPECT_EQ(properties.count("; ") + 1, 213);
    EXPECT_EQ(wrong, QStringList());
}

TEST(CompareSideCaption, ConnectDescriptorGivesServiceOnHost)
{
    // The caption takes the service name and the host from the descriptor and leaves out the
    // protocol and the port.
    EXPECT_EQ(DescriptorCaption("(DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = dbhost)(PORT = 1521))"
                                "(CONNECT_DATA = (SERVICE_NAME = orcl)))"),
              "orcl on dbhost");
    // A plain alias is no descriptor and gives no caption. The comparison does not tell a null
    // string from an empty one.
    EXPECT_EQ(DescriptorCaption("ORCL"), QString());
}

/// A service whose steps are scripted by a test.
class TScriptedService : public TCoreService {
public:
    // Runs is the answer of CanRun, and Fails makes Execute throw.
    bool Runs = true;
    bool Fails = false;
    bool Executed = false;
    QStringList Messages;

    TScriptedService()
    {
        // The kind is kept in front of the text, as in "1 Operation started!", so a test checks
        // both at once. The handler holds a pointer to this object, which must therefore stay
        // where it was built.
        OnMessage = [this](TCoreService&, const QString& text, int kind) {
            Messages += QString("%1 %2").arg(kind).arg(text);
        };
    }

protected:
    bool CanRun() override { return Runs; }
    void Execute() override
    {
        // Set before the throw, so it tells that the work was begun, not that it succeeded.
        Executed = true;
        if (Fails)
            throw EError("disk full");
    }
};

// Each block uses a new service and compares the full list of its messages, so an extra message, a
// missing one or a changed order fails. Kind 1 marks the course of the run and kind 3 a failure.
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
        // CanRun is asked before OnPrepare: its refusal ends the run with a failure message, and
        // neither the preparation nor the start message follows.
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
        // The service asks once before the preparation and again after it. With stopAt 1 the first
        // question stops the run, so prepared stays false; with 2 the first passes, OnPrepare runs
        // and the second stops it. No message appears in either case, so the start message comes
        // after both questions.
        service.OnCheckStop = [&](TCoreService&, bool& stop) { stop = ++asked >= stopAt; };
        service.Run();
        EXPECT_FALSE(service.GetSuccess()) << stopAt;
        EXPECT_FALSE(service.Executed) << stopAt;
        EXPECT_EQ(prepared, stopAt == 2);
        EXPECT_TRUE(service.Messages.isEmpty()) << service.Messages.join(", ").toStdString();
    }
    {
        TScriptedService service;
        // A failure of the work is caught and logged. The run still goes on to its end message and
        // to OnAfterRun, but does not count as a success.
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
        // With RaiseErrors the failure is logged first and then leaves Run as an exception, which
        // skips the end message and OnAfterRun.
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
        // The end message stands before the failure, so OnAfterRun is called after it. The text
        // comes without "Failed:", unlike that of a failure in the work.
        service.OnAfterRun = [](TCoreService&) { throw EError("log not written"); };
        service.Run();
        EXPECT_FALSE(service.GetSuccess());
        EXPECT_EQ(service.Messages, (QStringList{"1 Operation started!", "1 End of operation!", "3 log not written"}));
    }
    {
        TScriptedService service;
        // The preparation comes before the start message, so the error is the only entry, again
        // without "Failed:".
        service.OnPrepare = [](TCoreService&) { throw EError("no session"); };
        service.Run();
        EXPECT_FALSE(service.GetSuccess());
        EXPECT_FALSE(service.Executed);
        EXPECT_EQ(service.Messages, QStringList{"3 no session"});
    }
    {
        TScriptedService service;
        // The localizer is given the identifier and a second text. Returning the identifier in
        // brackets shows which one each message asks for. OnMessage2 gets the same course of
        // messages as OnMessage.
        service.Localize = [](const QString& identifier, const QString&) { return "<" + identifier + ">"; };
        QStringList second;
        service.OnMessage2 = [&](TCoreService&, const QString& text, int) { second += text; };
        service.Run();
        EXPECT_EQ(second, (QStringList{"<sOperationStarted>", "<sEndOfOperation>"}));
    }
    for (const bool runs : {false, true}) {
        // The failure texts are the localizer's too.
        TScriptedService service;
        service.Runs = runs;
        service.Fails = true;
        service.Localize = [](const QString& identifier, const QString&) { return "<" + identifier + ">"; };
        service.Run();
        // When the service can run, the start message is at 0 and the failure at 1; when it
        // cannot, the failure comes first. The value function gives an empty string for a missing
        // index, so a lost message fails the check instead of reading past the list. The
        // exception's own text, disk full, is not localized.
        EXPECT_EQ(service.Messages.value(runs ? 1 : 0),
                  runs ? "3 <sFailed>: disk full" : "3 <sFailed>: <sCouldNotPrepare>");
    }
}

} // namespace
} // namespace quillon::test
