#include "Art.h"

namespace tavernix::art {
namespace {

void AddCardSized(std::vector<Picture>& list, const QString& name,
                  const std::function<QImage(int)>& draw)
{
    list.push_back({name + QStringLiteral(".png"), [draw] { return draw(1); }});
    list.push_back({name + QStringLiteral("@2x.png"), [draw] { return draw(2); }});
}

}  // namespace

std::vector<Picture> AllPictures(const QString& web, const QString& mail)
{
    std::vector<Picture> list;
    for (int index = 1; index <= 52; ++index)
        AddCardSized(list, QStringLiteral("card_%1").arg(index),
                     [index](int s) { return DrawCardFace(index, s); });
    AddCardSized(list, QStringLiteral("back"), DrawCardBack);
    AddCardSized(list, QStringLiteral("stock"), DrawStock);
    const std::pair<Suit, const char*> foundations[] = {{Suit::Spades, "spades"},
                                                        {Suit::Clubs, "clubs"},
                                                        {Suit::Diamonds, "diamonds"},
                                                        {Suit::Hearts, "hearts"}};
    for (const auto& [suit, name] : foundations)
        AddCardSized(list, QStringLiteral("found_") + QLatin1String(name),
                     [suit](int s) { return DrawFoundation(suit, s); });
    AddCardSized(list, QStringLiteral("empty_column"), DrawEmptyColumn);
    list.push_back({QStringLiteral("victory.png"), DrawVictory});
    list.push_back({QStringLiteral("icon.png"), [] { return DrawIcon(256); }});
    list.push_back({QStringLiteral("records.png"), DrawRecords});
    list.push_back({QStringLiteral("rules.png"), DrawRules});
    list.push_back(
        {QStringLiteral("developers.png"), [web, mail] { return DrawDevelopers(web, mail); }});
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
