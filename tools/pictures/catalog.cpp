/*
 * Builds the list of every picture the tool writes, each paired with a lambda that draws it only
 * when called. Card-sized pictures go through addCardSized, which adds a scale-1 file and an "@2x"
 * file drawn at scale 2. The other pictures get one entry each at a fixed size. The web and mail
 * strings are captured by value, so the developers picture can still be drawn after allPictures
 * returns.
 */
#include "art.h"

namespace tavernix::art {
namespace {

// Both entries capture draw by value, so the caller's function object may go away before they run.
void addCardSized(std::vector<Picture>& list, const QString& name,
                  const std::function<QImage(int)>& draw)
{
    list.push_back({name + QStringLiteral(".png"), [draw] { return draw(1); }});
    list.push_back({name + QStringLiteral("@2x.png"), [draw] { return draw(2); }});
}

}  // namespace

std::vector<Picture> allPictures(const QString& web, const QString& mail)
{
    std::vector<Picture> list;
    // Indices 1 to 52 give card_1.png through card_52.png plus their @2x twins, which makes 104
    // entries.
    for (int index = 1; index <= 52; ++index)
        addCardSized(list, QStringLiteral("card_%1").arg(index),
                     [index](int s) { return drawCardFace(index, s); });
    addCardSized(list, QStringLiteral("back"), drawCardBack);
    addCardSized(list, QStringLiteral("stock"), drawStock);
    const std::pair<Suit, const char*> foundations[] = {{Suit::Spades, "spades"},
                                                        {Suit::Clubs, "clubs"},
                                                        {Suit::Diamonds, "diamonds"},
                                                        {Suit::Hearts, "hearts"}};
    for (const auto& [suit, name] : foundations)
        addCardSized(list, QStringLiteral("found_") + QLatin1String(name),
                     [suit](int s) { return drawFoundation(suit, s); });
    addCardSized(list, QStringLiteral("empty_column"), drawEmptyColumn);
    list.push_back({QStringLiteral("victory.png"), drawVictory});
    list.push_back({QStringLiteral("icon.png"), [] { return drawIcon(256); }});
    list.push_back({QStringLiteral("icon_48.png"), [] { return drawIcon(48); }});
    list.push_back({QStringLiteral("records.png"), drawRecords});
    list.push_back({QStringLiteral("rules.png"), drawRules});
    list.push_back(
        {QStringLiteral("developers.png"), [web, mail] { return drawDevelopers(web, mail); }});
    list.push_back({QStringLiteral("hand.png"), drawHand});
    return list;
}

}  // namespace tavernix::art
