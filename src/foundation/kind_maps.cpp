#include "foundation/kinds.h"

#include <array>
#include <initializer_list>

namespace quillon {
namespace {

struct TCodeRange {
    int First;
    int Last;
    int Target;
    int Step;
};

constexpr TCodeRange One(int code, int target)
{
    return {code, code, target, 0};
}

/// Every code of the range has the same target.
constexpr TCodeRange All(int first, int last, int target)
{
    return {first, last, target, 0};
}

/// Consecutive codes have consecutive targets.
constexpr TCodeRange Run(int first, int last, int firstTarget)
{
    return {first, last, firstTarget, 1};
}

/// A map of codes, spread into an array at compile time.
class TCodeMap {
public:
    static constexpr int Absent = -1;

    constexpr TCodeMap(std::initializer_list<TCodeRange> ranges)
    {
        m_targets.fill(Absent);
        for (const TCodeRange& range : ranges)
            for (int code = range.First; code <= range.Last; ++code)
                m_targets[code] = static_cast<std::int16_t>(range.Target + (code - range.First) * range.Step);
    }

    constexpr int Find(int code, int fallback = Absent) const
    {
        return code < 0 || code > HighestCode || m_targets[code] == Absent ? fallback : m_targets[code];
    }

private:
    static constexpr int HighestCode = KindCode(ObjectKind::Database);
    std::array<std::int16_t, HighestCode + 1> m_targets{};
};

// Most of these codes are only ever read from stored settings, so the maps are written in numbers.
// clang-format off
constexpr TCodeMap CollectionToObject{
    One(0, 0), One(1, 2), One(2, 3), One(3, 5), One(4, 4), One(5, 10), One(6, 11), One(7, 7), One(8, 26), One(9, 27),
    One(10, 18), One(11, 16), One(12, 13), One(13, 14), One(14, 17), One(15, 10), One(16, 15), One(17, 35),
    One(18, 20), One(19, 23), One(20, 24), One(21, 2), One(22, 80), One(23, 214), One(29, 29), One(30, 28),
    One(31, 32), Run(32, 39, 53), Run(40, 43, 62), One(44, 54), One(46, 66), One(47, 67), One(48, 87), One(50, 6),
    One(51, 89), One(53, 332), One(54, 135), One(59, 85), One(60, 103), One(61, 90), Run(63, 68, 93), One(69, 81),
    One(73, 102), One(74, 105), Run(76, 79, 107), One(80, 119), One(81, 22), One(82, 120), One(83, 128), One(84, 134),
    One(85, 137), Run(86, 92, 139), One(93, 181), Run(94, 105, 146), One(106, 177), One(107, 179), One(108, 183),
    One(109, 184), Run(111, 118, 187), One(119, 252), One(120, 254), One(121, 268), One(122, 293), One(131, 227),
    One(132, 237), One(133, 246), One(134, 285), One(135, 287), One(136, 289), One(137, 291), One(138, 281),
    One(139, 295), One(140, 296), Run(141, 144, 242), One(145, 309), One(146, 311), One(147, 339), One(148, 317),
    One(149, 319), One(150, 321), One(151, 323), One(152, 325), One(153, 315), One(154, 333), One(155, 335),
    One(156, 337), One(157, 341), One(158, 342), One(159, 345), One(160, 343), Run(162, 168, 349), One(169, 363),
    One(170, 375), One(172, 387), One(173, 372), One(174, 373), One(175, 396), One(176, 395), One(177, 377),
    One(179, 369), One(180, 404), One(181, 410), One(185, 420), One(186, 419),
};

constexpr TCodeMap ObjectToCollection{
    All(0, 1, 0), One(2, 1), One(3, 2), One(4, 4), One(5, 3), One(6, 50), One(7, 7), One(10, 5), One(11, 6),
    One(13, 12), One(14, 13), One(15, 16), One(16, 11), One(17, 14), One(18, 10), One(20, 18), One(22, 81),
    One(23, 19), One(24, 20), One(25, 6), One(26, 8), One(27, 9), One(28, 30), One(29, 29), All(30, 33, 31),
    One(35, 17), Run(53, 60, 32), Run(62, 65, 40), One(66, 46), One(67, 47), One(81, 69), One(85, 59), One(87, 48),
    One(88, 39), One(89, 51), Run(93, 98, 63), One(102, 73), One(103, 60), One(105, 74), Run(107, 110, 76),
    One(119, 80), One(120, 82), One(121, 6), One(125, 3), One(128, 83), One(134, 84), One(135, 54), One(137, 85),
    Run(139, 145, 86), Run(146, 157, 94), One(177, 106), One(179, 107), One(181, 93), One(183, 108), One(184, 109),
    Run(187, 194, 111), One(214, 23), One(215, 6), One(227, 131), One(237, 132), Run(242, 245, 141), One(246, 133),
    One(252, 119), One(254, 120), One(255, 42), One(256, 8), All(257, 259, 9), One(260, 39), One(261, 77),
    One(262, 8), One(263, 77), One(264, 39), One(265, 77), One(266, 40), One(267, 7), One(268, 121),
    Run(270, 272, 65), One(273, 63), One(274, 131), One(275, 133), One(276, 119), One(277, 30), One(279, 3),
    One(281, 138), One(285, 134), One(287, 135), One(289, 136), One(291, 137), One(293, 122), One(295, 139),
    One(296, 140), All(298, 301, 37), All(302, 304, 1), One(308, 30), One(309, 145), One(311, 146), One(315, 153),
    One(317, 148), One(319, 149), One(321, 150), One(323, 151), One(325, 152), One(329, 6), One(330, 0), One(332, 53),
    All(333, 334, 154), All(335, 336, 155), All(337, 338, 156), One(339, 147), One(341, 157), One(342, 158),
    One(343, 160), Run(349, 355, 162), One(363, 169), One(367, 118), One(372, 173), One(373, 174), One(375, 170),
    One(377, 177), One(387, 172), One(389, 145), One(393, 177), One(395, 176), One(396, 175), All(398, 399, 178),
    One(404, 180), One(410, 181), All(424, 425, 0), One(1000, 0),
};

constexpr TCodeMap ObjectToBase{
    One(88, 60), One(255, 64), One(256, 26), One(257, 27), One(258, 27), One(259, 27), One(260, 60), One(264, 60),
    One(261, 108), One(263, 108), One(265, 108), One(266, 62), One(267, 7), One(270, 95), One(271, 96), One(272, 57),
    One(273, 93), One(274, 227), One(275, 246), One(276, 252), One(277, 28), One(308, 28), One(421, 28), One(279, 5),
    One(298, 58), One(299, 58), One(300, 58), One(301, 58), One(302, 2), One(303, 2), One(304, 2), One(389, 309),
    One(393, 377), One(406, 59),
};

constexpr TCodeMap ObjectToSelector{
    One(2, 0), One(3, 1), One(5, 14), One(10, 17), Run(26, 28, 2), All(30, 32, 5), One(53, 9), One(54, 18),
    One(55, 10), One(56, 12), One(57, 11), One(58, 6), One(59, 8), One(60, 7), One(63, 15), One(64, 13), One(65, 16),
    One(81, 20), One(85, 19), One(87, 26), One(88, 7), One(89, 27), One(93, 63), One(94, 96), One(95, 65),
    One(96, 67), One(97, 68), One(102, 64), One(103, 21), One(105, 28), One(107, 22), One(108, 23), One(109, 25),
    One(110, 24), One(120, 57), One(125, 14), One(128, 81), One(137, 29), Run(139, 145, 30), Run(146, 157, 38),
    One(177, 50), One(179, 51), One(181, 37), One(188, 56), Run(189, 191, 52), One(193, 55), One(194, 58),
    One(227, 66), One(246, 72), One(252, 69), One(254, 70), One(262, 2), One(263, 23), One(281, 71), One(285, 59),
    One(287, 60), One(289, 61), One(291, 62), One(309, 73), One(311, 74), One(315, 75), One(317, 76), One(319, 77),
    One(321, 78), One(323, 79), One(325, 80), One(333, 83), One(335, 84), One(337, 82), One(343, 93),
    Run(349, 355, 85), One(363, 94), One(387, 92), One(396, 95), One(410, 97),
};

constexpr TCodeMap SelectorToCollection{
    One(0, 1), One(1, 2), One(2, 8), One(3, 9), One(4, 30), One(5, 31), One(6, 37), One(7, 39), One(8, 38),
    One(9, 32), One(10, 34), One(11, 36), One(12, 35), One(13, 42), One(14, 3), One(15, 41), One(16, 43), One(17, 5),
    One(18, 33), One(19, 59), One(20, 69), One(21, 60), One(22, 76), One(23, 77), One(24, 79), One(25, 78),
    One(26, 48), One(27, 51), One(28, 74), Run(29, 51, 85), Run(52, 54, 113), One(55, 117), One(56, 112), One(57, 82),
    One(58, 118), Run(59, 62, 134), One(63, 63), One(64, 73), One(65, 65), One(66, 131), One(67, 66), One(68, 67),
    One(69, 119), One(70, 120), One(71, 138), One(72, 133), One(73, 145), One(74, 146), One(75, 153),
    Run(76, 80, 148), One(81, 83), One(82, 156), One(83, 154), One(84, 155), Run(85, 91, 162), One(92, 172),
    One(93, 160), One(94, 169), One(95, 175), One(96, 64), One(97, 181),
};
// clang-format on

bool IsOwnReportType(int code)
{
    return code == KindCode(ObjectKind::DatabaseReport) || code == KindCode(ObjectKind::FileReport);
}

} // namespace

ObjectKind CollectionKindToObjectKind(CollectionKind kind)
{
    return static_cast<ObjectKind>(CollectionToObject.Find(KindCode(kind), KindCode(ObjectKind::Unknown)));
}

CollectionKind ObjectKindToCollectionKind(ObjectKind kind)
{
    const int ofBase = ObjectToCollection.Find(KindCode(BaseObjectKind(kind)));
    return static_cast<CollectionKind>(ObjectToCollection.Find(KindCode(kind), ofBase));
}

ObjectKind BaseObjectKind(ObjectKind kind)
{
    return static_cast<ObjectKind>(ObjectToBase.Find(KindCode(kind), KindCode(kind)));
}

ObjectKind ReportKindOrDefault(int reportType)
{
    return IsOwnReportType(reportType) ? static_cast<ObjectKind>(reportType) : ObjectKind::Unknown;
}

int ReportTypeOfKind(ObjectKind kind)
{
    return KindCode(IsOwnReportType(KindCode(kind)) ? kind : ObjectKind::OldFileReport);
}

int ObjectKindToSelectorIndex(ObjectKind kind)
{
    return ObjectToSelector.Find(KindCode(kind));
}

int CollectionKindToSelectorIndex(CollectionKind kind)
{
    return ObjectKindToSelectorIndex(CollectionKindToObjectKind(kind));
}

CollectionKind SelectorIndexToCollectionKind(int index)
{
    return static_cast<CollectionKind>(SelectorToCollection.Find(index));
}

} // namespace quillon
