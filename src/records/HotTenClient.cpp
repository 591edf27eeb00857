#include "records/HotTenClient.h"

#include "model/DealTicket.h"
#include "platform/HttpClient.h"
#include "records/EncodeUrl.h"
#include "records/RecordText.h"

#include <utility>

HotTenClient::HotTenClient(HttpClient& http, QString records_base)
    : http_(http), records_base_(std::move(records_base))
{
}

std::optional<IssuedDeal> HotTenClient::FetchDeal(int level)
{
    http_.Cancel();
    if (http_.StillExecuting())
        return std::nullopt;
    const HttpAnswer answer = http_.Get(
        records_base_ + QStringLiteral("game_deal.php?Level=%1").arg(level), kTicketWaitMs);
    if (answer.status != 200)
        return std::nullopt;
    const QString text = answer.body.trimmed();
    const std::optional<DealTicket> ticket = ParseTicket(text.toStdString());
    if (!ticket || ticket->level != level)
        return std::nullopt;
    return IssuedDeal{text, ticket->seed};
}

void HotTenClient::Fetch(int level)
{
    if (http_.StillExecuting())
        http_.Cancel();
    http_.Cancel();
    if (http_.StillExecuting())
        return;
    Hot_Text =
        http_.OpenURL(records_base_ + QStringLiteral("internet/one/records_%1.dat").arg(level));
    // A reply that is no records file counts as no reply at all.
    if (!IsHotTable(Hot_Text))
        Hot_Text.clear();
}

void HotTenClient::Compare(float time, const QString& player)
{
    for (int k = 1; k <= 10; ++k)
        if (time < Hot_Time[static_cast<std::size_t>(k)])
            Win_Flag = 1;
    // A player already in the table gets in again only by beating their own entry.
    for (int k = 1; k <= 10; ++k) {
        if (Hot_Name[static_cast<std::size_t>(k)] == player) {
            Win_Flag = time < Hot_Time[static_cast<std::size_t>(k)] ? 1 : 0;
            break;
        }
    }
}

void HotTenClient::Send_Record(int level, const QString& player, float time, const QString& ticket,
                               const QString& moves)
{
    Rec_Code = RecordCode(level, player, time);
    // The record stays first and as it always was; the server checks it against the proof.
    Rec_Url = records_base_ + QStringLiteral("game_save.php?Code=") + EscapeRecord(Rec_Code) +
              QStringLiteral("&Deal=") + ticket + QStringLiteral("&Moves=") + moves;
    Rec_Url = Encode_Url(Rec_Url);
    http_.Cancel();
    // A record is sent once: no transport may repeat it.
    if (http_.StillExecuting())
        return;
    const HttpAnswer answer = http_.Get(Rec_Url, HttpClient::kOwnTimeout);
    Send_Status = answer.status;
    Send_Reply = answer.body;
}
