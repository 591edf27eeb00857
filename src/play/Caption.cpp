/*
 * Joins the parts in fixed English wording, and the count is the level unchanged, with no singular
 * form.
 */
#include "play/Caption.h"

#include "platform/Format.h"

QString GameCaption(const QString& player_name, int level, float game_time)
{
    return QStringLiteral("Tavernix (") + player_name + QStringLiteral(", ") +
           QString::number(level) + QStringLiteral(" card(s), ") + FormatTenths(game_time) +
           QStringLiteral(" second(s))");
}
