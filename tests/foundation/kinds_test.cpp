#include "foundation/kinds.h"
#include "support/testing.h"

namespace quillon {
namespace {

std::vector<int> CodesWhere(bool (*isMember)(ObjectKind))
{
    std::vector<int> codes;
    for (int code = -101; code <= 1001; ++code)
        if (isMember(static_cast<ObjectKind>(code)))
            codes.push_back(code);
    return codes;
}

TEST(Kinds, MapsBetweenTheCodeSpaces)
{
    for (const auto& [object, collection] :
         {std::pair{2, 1}, {181, 93}, {146, 94}, {393, 177}, {406, 38}, {421, 30}, {8, -1}, {1000, 0}, {-5, -1}})
        EXPECT_EQ(KindCode(ObjectKindToCollectionKind(static_cast<ObjectKind>(object))), collection) << object;
    for (const auto& [collection, object] : {std::pair{41, 63}, {89, 142}, {168, 355}, {24, 19}, {187, 19}, {-1, 19}})
        EXPECT_EQ(KindCode(CollectionKindToObjectKind(static_cast<CollectionKind>(collection))), object) << collection;
    EXPECT_EQ(ReportTypeOfKind(ObjectKind::Report), 33);
    EXPECT_EQ(ReportKindOrDefault(33), ObjectKind::Unknown);
    // The two kinds of the program's own reports stand for themselves; any other is an older report file.
    for (const ObjectKind own : {ObjectKind::DatabaseReport, ObjectKind::FileReport}) {
        EXPECT_EQ(ReportTypeOfKind(own), KindCode(own));
        EXPECT_EQ(ReportKindOrDefault(KindCode(own)), own);
    }
}

TEST(Kinds, OnlyTheSubKindsAndAlternativeKindsHaveAnotherBase)
{
    // What an object of such a kind is opened, shown and stored as; every other code, also an unknown one, stands for
    // itself.
    QStringList based;
    for (int code = -101; code <= 1001; ++code)
        if (const int base = KindCode(BaseObjectKind(static_cast<ObjectKind>(code))); base != code)
            based << QString("%1>%2").arg(code).arg(base);
    EXPECT_EQ(based.join(u' '), "88>60 255>64 256>26 257>27 258>27 259>27 260>60 261>108 263>108 264>60 265>108 266>62 "
                                "267>7 270>95 271>96 272>57 273>93 274>227 275>246 276>252 277>28 279>5 298>58 299>58 "
                                "300>58 301>58 302>2 303>2 304>2 308>28 389>309 393>377 406>59 421>28");
}

TEST(Kinds, EveryCollectionLeadsBackToItselfThroughItsObjectKind)
{
    // Each as collection > its object kind > the collection of that kind. Only these lead elsewhere: three share their
    // kind of object with an earlier collection, and the others' kinds of object belong to no collection of their own.
    QStringList others;
    for (int code = 0; code <= 200; ++code) {
        const auto collection = static_cast<CollectionKind>(code);
        const ObjectKind object = CollectionKindToObjectKind(collection);
        if (object != ObjectKind::Unknown && ObjectKindToCollectionKind(object) != collection)
            others << QString("%1>%2>%3")
                          .arg(code)
                          .arg(KindCode(object))
                          .arg(KindCode(ObjectKindToCollectionKind(object)));
    }
    EXPECT_EQ(others.join(u' '),
              "15>10>5 21>2>1 22>80>-1 44>54>33 61>90>-1 159>345>-1 179>369>-1 185>420>-1 186>419>-1");
}

TEST(Kinds, EveryCollectionThatAKindOfObjectBelongsToLeadsToAKindOfObject)
{
    // A collection read from stored settings must not fall to Unknown where some kind of object belongs to it. Only the
    // projects have none: a project is a connected or a disconnected one.
    QStringList lost;
    for (int code = 0; code <= 1000; ++code) {
        const CollectionKind collection = ObjectKindToCollectionKind(static_cast<ObjectKind>(code));
        if (KindCode(collection) >= 0 && CollectionKindToObjectKind(collection) == ObjectKind::Unknown)
            lost << QString("%1>%2").arg(code).arg(KindCode(collection));
    }
    EXPECT_EQ(lost.join(u' '), "398>178 399>178");
}

TEST(Kinds, EverySelectorPageLeadsBackToItself)
{
    for (int index = 0; index <= 97; ++index)
        EXPECT_EQ(CollectionKindToSelectorIndex(SelectorIndexToCollectionKind(index)), index);
    EXPECT_EQ(SelectorIndexToCollectionKind(98), CollectionKind::None);
}

TEST(Kinds, SetsHoldTheirCodes)
{
    using testing::ElementsAre;
    EXPECT_THAT(CodesWhere(IsKindOfSetA), ElementsAre(4, 5, 6, 7, 22, 60, 62, 244, 245, 353, 354));
    EXPECT_THAT(CodesWhere(IsKindOfSetD), ElementsAre(43, 44, 45, 74, 76, 116, 242, 243, 360, 361));
    EXPECT_THAT(CodesWhere(IsDBHostKind), ElementsAre(11, 25, 121, 185, 215, 329));
    EXPECT_THAT(CodesWhere(KindHasGrants), ElementsAre(2, 26, 27, 28, 57, 59, 103, 140, 143, 147, 148, 152, 181));
    EXPECT_THAT(CodesWhere(IsSchemaObjectKind),
                ElementsAre(2, 5, 6, 7, 26, 27, 28, 57, 59, 60, 62, 103, 107, 139, 140, 141, 142, 143, 144, 145, 146,
                            147, 149, 150, 151, 152, 153, 181, 319, 353, 354, 387));
    EXPECT_THAT(CodesWhere(IsKindOfSetC), testing::IsSupersetOf({29, 36, 44, 74, 77, 186, 320, 356, 362, 374, 388}));
    // The explorer opens, names and stores every kind of report alike.
    EXPECT_THAT(CodesWhere(IsReportKind), ElementsAre(30, 31, 32, 33));
    EXPECT_THAT(CodesWhere(IsTopCollectionKind), ElementsAre(0, 1, 330, 424, 425, 1000));
    EXPECT_FALSE(IsKindOfSetC(ObjectKind::FieldsFolder));
    EXPECT_FALSE(IsKindOfSetC(ObjectKind::Table));
}

TEST(Kinds, FoldersAndImagesLeadBackToTheirKind)
{
    for (const TKindInfo& info : AllKinds()) {
        if (info.Folder != ObjectKind::None)
            EXPECT_STREQ(FindKindInfo(ObjectKindFromTreeImageIndex(info.Folder))->Plural, info.Plural);
        for (const KindAction action : {KindAction::Show, KindAction::New, KindAction::Drop})
            EXPECT_EQ(KindImageOfMenuImageIndex(ObjectKindImageIndex(info.Kind, action)),
                      (TKindImage{info.Kind, action}));
    }
    EXPECT_EQ(ObjectKindFromMenuImageIndex(144), ObjectKind::View);
    EXPECT_EQ(ObjectKindFromMenuImageIndex(5), ObjectKind::None);
}

TEST(Kinds, FoldersDependenciesAndSettingsNamesOfSomeKinds)
{
    EXPECT_EQ(ObjectKindTreeImageIndex(ObjectKind::Table), ObjectKind::TablesFolder);
    EXPECT_EQ(CollectionKindToFolderKind(CollectionKind::Indexes), ObjectKind::IndexesFolder);
    EXPECT_TRUE(KindHasDependencies(ObjectKind::Table));
    EXPECT_FALSE(KindHasDependencies(ObjectKind::Sequence));
    // The editors' settings are stored under the plural without blanks.
    EXPECT_EQ(GetKindSettingsName(ObjectKind::MaterializedViewLog), "MaterializedViewLogs");
}

TEST(Kinds, CaptionsCoverFoldersAndStates)
{
    EXPECT_EQ(GetKindCaption(ObjectKind::Index), "Indices");
    EXPECT_EQ(GetKindStorageFolder(CollectionKind::Indexes), "Indexes");
    EXPECT_EQ(GetKindSingularCaption(ObjectKind::ProceduresFolder), "Procedure");
    EXPECT_EQ(GetKindSingularCaption(ObjectKind::DisconnectedSshDatabase), "Database");
    EXPECT_EQ(GetObjectTypeCaption(CollectionKind::ConfigFile), "File");
    EXPECT_EQ(GetKindCaption(ObjectKind::None), "");
    // A kind's list is named in the plural, its object in the singular.
    for (const TKindInfo& info : AllKinds())
        if (*info.Plural)
            EXPECT_STRNE(info.Plural, info.Singular) << int(info.Kind);
}

} // namespace
} // namespace quillon
