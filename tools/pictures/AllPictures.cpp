/*
 * Collects the game's pictures and the desktop icon set as file names paired with drawing
 * callbacks, so nothing is drawn until a caller runs a Picture's draw. Pictures that take a scale
 * go in twice through AddBothScales, while victory, the 256-pixel icon and hand go in once, so
 * AllPictures yields 127 entries in a fixed order.
 */
#include "Art.h"

namespace tavernix::art {
namespace {

void AddBothScales(std::vector<Picture>& list, const QString& name,
                   const std::function<QImage(int)>& draw)
{
    // Each closure keeps its own copy of draw and binds the scale, 1 here and 2 for the @2x name
    // below, so the entry stays callable after this call returns.
    list.push_back({name + QStringLiteral(".png"), [draw] { return draw(1); }});
    list.push_back({name + QStringLiteral("@2x.png"), [draw] { return draw(2); }});
}

}  // namespace

std::vector<Picture> AllPictures(const QString& web, const QString& mail)
{
    std::vector<Picture> list;
    // The index follows CardForIndex's suit blocks, so card_14 is the Ace of clubs.
    for (int index = 1; index <= 52; ++index)
        AddBothScales(list, QStringLiteral("card_%1").arg(index),
                      [index](int s) { return DrawCardFace(index, s); });
    AddBothScales(list, QStringLiteral("back"), DrawCardBack);
    AddBothScales(list, QStringLiteral("stock"), DrawStock);
    const std::pair<Suit, const char*> foundations[] = {{Suit::Spades, "spades"},
                                                        {Suit::Clubs, "clubs"},
                                                        {Suit::Diamonds, "diamonds"},
                                                        {Suit::Hearts, "hearts"}};
    for (const auto& [suit, name] : foundations)
        AddBothScales(list, QStringLiteral("found_") + QLatin1String(name),
                      [suit](int s) { return DrawFoundation(suit, s); });
    AddBothScales(list, QStringLiteral("empty_column"), DrawEmptyColumn);
    list.push_back({QStringLiteral("victory.png"), DrawVictory});
    list.push_back({QStringLiteral("icon.png"), [] { return DrawIcon(256); }});
    AddBothScales(list, QStringLiteral("records"), DrawRecords);
    AddBothScales(list, QStringLiteral("rules"), DrawRules);
    // web and mail are copied into the closure, so the deferred drawing does not depend on the
    // caller's strings living on.
    AddBothScales(list, QStringLiteral("developers"),
                  [web, mail](int s) { return DrawDevelopers(web, mail, s); });
    list.push_back({QStringLiteral("hand.png"), DrawHand});
    return list;
}

std::vector<Picture> DesktopIcons()
{
    std::vector<Picture> list;
    for (int side : kIconSizes)
        list.push_back(
            {QStringLiteral("icon_%1.png").arg(side), [side] { return DrawIcon(side); }});
    return list;
}

}  // namespace tavernix::art
