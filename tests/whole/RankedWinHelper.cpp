// Stands between the real game and the records server in the ranked-win run: passes every
// request on unchanged, and when a level-1 deal ticket goes by, finds a win for its deal and
// writes the mouse actions that play it, in board pixels, for xdotool.
//
// Usage: ranked_win_helper <listen port> <server port> <actions file>
//        ranked_win_helper fetch <server port> <path>   (the body, as it comes, on stdout)
// The actions file gets "none" for a deal with no win found, else one action a line:
//   right X Y            a right click
//   drag X1 Y1 X2 Y2     a left press, a carry and a release
// ending where the game goes on finishing by itself.
#include "Solver.h"
#include "model/DealTicket.h"
#include "model/Table.h"

#include <QCoreApplication>
#include <QFile>
#include <QPoint>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <cmath>

namespace {

constexpr int kTwipsPerPixel = 15;

QPoint Pixel(float left, float top, QPoint local)
{
    return QPoint(static_cast<int>(std::lround(left / kTwipsPerPixel)) + local.x(),
                  static_cast<int>(std::lround(top / kTwipsPerPixel)) + local.y());
}

int PicOf(int code) { return (code / 100 - 1) * 13 + code % 100; }

// The actions for a won game of `seed`, played on a table of our own to know where each card
// lies; none when the solver finds no win.
QStringList Actions(std::uint64_t seed)
{
    const auto moves = SolveDeal(seed, 1, 2000000);
    if (!moves)
        return {};
    Table table;
    table.Level = 1;
    table.Deal(seed);
    QStringList actions;
    for (const MoveEntry& move : *moves) {
        if (table.Decided())
            break;
        if (move.kind == MoveEntry::Kind::Turn) {
            const int code = table.Stock_List[static_cast<std::size_t>(table.Pile_Count[1])];
            const Place& at = table.CardPlace(PicOf(code));
            const QPoint p = Pixel(at.left, at.top, {10, 10});
            actions << QStringLiteral("right %1 %2").arg(p.x()).arg(p.y());
            table.Turn();
        } else if (move.kind == MoveEntry::Kind::Back) {
            const Place& at = table.MarkerPlace(0);
            const QPoint p = Pixel(at.left, at.top, {10, 10});
            actions << QStringLiteral("right %1 %2").arg(p.x()).arg(p.y());
            table.TurnBack();
        } else {
            const auto from = static_cast<std::size_t>(move.from);
            const auto to = static_cast<std::size_t>(move.to);
            const int code = table.PileList(
                move.from)[static_cast<std::size_t>(table.Pile_Count[from] - move.count + 1)];
            const Place& at = table.CardPlace(PicOf(code));
            const QPoint press = Pixel(at.left, at.top, {10, 5});
            const QPoint release =
                Pixel(static_cast<float>(table.Slot_X[to]),
                      static_cast<float>(table.Slot_Y[to] + (move.to <= 6 ? 0 : 200)), {10, 5});
            actions << QStringLiteral("drag %1 %2 %3 %4")
                           .arg(press.x())
                           .arg(press.y())
                           .arg(release.x())
                           .arg(release.y());
            table.Move(move.from, move.count, move.to);
        }
    }
    return actions;
}

void Write(const QString& path, const QStringList& lines)
{
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream(&file) << (lines.isEmpty() ? QStringLiteral("none") : lines.join(u'\n')) << '\n';
    file.close();
    QFile::remove(path);
    file.rename(path);
}

// GET `path` from the server on `port`: true and the body on stdout for a 200.
bool Fetch(quint16 port, const QByteArray& path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return false;
    socket.write("GET " + path + " HTTP/1.0\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(5000))
        answer += socket.readAll();
    answer += socket.readAll();
    if (!answer.startsWith("HTTP/1.1 200 ") && !answer.startsWith("HTTP/1.0 200 "))
        return false;
    QFile out;
    return out.open(stdout, QIODevice::WriteOnly) &&
           out.write(answer.mid(answer.indexOf("\r\n\r\n") + 4)) >= 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    if (qstrcmp(argv[1], "fetch") == 0)
        return Fetch(static_cast<quint16>(QString::fromLatin1(argv[2]).toUInt()), argv[3]) ? 0 : 1;
    const auto listen_port = static_cast<quint16>(QString::fromLatin1(argv[1]).toUInt());
    const auto server_port = static_cast<quint16>(QString::fromLatin1(argv[2]).toUInt());
    const QString actions_file = QString::fromLocal8Bit(argv[3]);

    QTcpServer front;
    if (!front.listen(QHostAddress::LocalHost, listen_port))
        return 1;
    QObject::connect(&front, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* game = front.nextPendingConnection()) {
            auto* server = new QTcpSocket(game);
            auto* request = new QByteArray;
            auto* answer = new QByteArray;
            // Whoever hangs up first, the ticket has gone by once the game's side is gone.
            QObject::connect(game, &QObject::destroyed, [request, answer, &actions_file] {
                if (request->startsWith("GET /game_deal.php?Level=1 ")) {
                    const QByteArray body = answer->mid(answer->indexOf("\r\n\r\n") + 4);
                    if (const auto ticket = ParseTicket(body.trimmed().toStdString()))
                        Write(actions_file, Actions(ticket->seed));
                }
                delete request;
                delete answer;
            });
            server->connectToHost(QHostAddress::LocalHost, server_port);
            QObject::connect(game, &QTcpSocket::readyRead, [=] {
                const QByteArray bytes = game->readAll();
                *request += bytes;
                if (server->state() == QAbstractSocket::ConnectedState)
                    server->write(bytes);
            });
            QObject::connect(server, &QTcpSocket::connected, [=] { server->write(*request); });
            QObject::connect(server, &QTcpSocket::readyRead, [=] {
                const QByteArray bytes = server->readAll();
                *answer += bytes;
                game->write(bytes);
            });
            QObject::connect(server, &QTcpSocket::disconnected, game,
                             [game] { game->disconnectFromHost(); });
            QObject::connect(game, &QTcpSocket::disconnected, game, &QObject::deleteLater);
        }
    });
    return QCoreApplication::exec();
}
