#include "RecordsClient.h"
#include "ServerProcess.h"
#include "StoredRows.h"
#include "TempDir.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <set>
#include <signal.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The nginx set-up the repository ships, with a real nginx in front of the real server.
namespace tavernix::records::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the one occurrence of `from`; the shipped file must still say what the test expects.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// A port nobody listens on right now. nginx cannot take port 0, so it may lose a race for this
// one; the caller then tries again.
int UnusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Debian's nginx with server/deploy/nginx.conf, pointed at the server under test.
class Nginx {
public:
    Nginx(const fs::path& dir, int upstream_port)
    {
        if (!fs::exists(TAVERNIX_NGINX)) {
            throw std::runtime_error("nginx is not installed (Debian package nginx-light)");
        }
        for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
            Start(dir, upstream_port, UnusedPort());
        }
        if (port_ == 0) {
            throw std::runtime_error("nginx did not start: " + ReadAll(dir / "error.log"));
        }
    }
    ~Nginx()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    int port() const { return port_; }

private:
    void Start(const fs::path& dir, int upstream_port, int port)
    {
        std::string site = ReadAll(TAVERNIX_NGINX_CONF);
        ReplaceOnce(site, "listen 80;", "listen 127.0.0.1:" + std::to_string(port) + ";");
        ReplaceOnce(site, "server 127.0.0.1:8093;",
                    "server 127.0.0.1:" + std::to_string(upstream_port) + ";");
        ReplaceOnce(site, "/var/cache/nginx/tavernix", (dir / "cache").string());
        std::ofstream(dir / "tavernix-records.conf") << site;
        std::ofstream(dir / "nginx.conf")
            << "daemon off;\n"
            << (geteuid() == 0 ? "user root;\n" : "") << "worker_processes 1;\n"
            << "pid " << (dir / "nginx.pid").string() << ";\n"
            << "events { worker_connections 256; }\n"
            << "http {\n"
            << "    access_log off;\n"
            << "    gzip on;\n"  // as many operators have it
            << "    gzip_types text/plain;\n"
            << "    client_body_temp_path " << (dir / "body").string() << ";\n"
            << "    proxy_temp_path " << (dir / "proxy").string() << ";\n"
            << "    fastcgi_temp_path " << (dir / "fastcgi").string() << ";\n"
            << "    uwsgi_temp_path " << (dir / "uwsgi").string() << ";\n"
            << "    scgi_temp_path " << (dir / "scgi").string() << ";\n"
            << "    include " << (dir / "tavernix-records.conf").string() << ";\n"
            << "}\n";
        const std::string conf = (dir / "nginx.conf").string();
        const std::string errors = (dir / "error.log").string();
        pid_ = fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execl(TAVERNIX_NGINX, "nginx", "-p", dir.c_str(), "-c", conf.c_str(), "-e",
                  errors.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // nginx writes its pid file once it listens. (Knocking on the port before that could
        // meet a client socket that happens to have the port as its own.)
        const auto deadline = Clock::now() + 10s;
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;  // it gave up, most likely on a port taken meanwhile
                return;
            }
            if (!ReadAll(dir / "nginx.pid").empty()) {
                const auto answer = Get(port, "/");
                if (answer && answer->status == 404) {
                    port_ = port;
                    return;
                }
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int port_ = 0;
};

class NginxInFront : public ::testing::Test {
protected:
    TempDir tmp;
    ServerProcess server{tmp.Path() / "data", {"--trust-proxy", "--rate-limit", "2"}};
    Nginx nginx{tmp.Path(), server.port()};

    // A request to nginx from a client of its own address.
    std::optional<HttpAnswer> Ask(const std::string& request, const std::string& from = "127.0.0.2")
    {
        Connection connection(nginx.port(), from);
        if (!connection.Send(request)) {
            return std::nullopt;
        }
        return connection.Read();
    }

    std::size_t ServerLinesWith(const std::string& text)
    {
        std::size_t n = 0;
        for (const auto& line : server.LogLines()) {
            n += line.find(text) != std::string::npos;
        }
        return n;
    }

    // The server writes its log lines just after its answers: waits until there are `n`.
    std::size_t ServerLinesWithAtLeast(const std::string& text, std::size_t n)
    {
        const auto deadline = Clock::now() + 10s;
        std::size_t seen = ServerLinesWith(text);
        while (seen < n && Clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
            seen = ServerLinesWith(text);
        }
        return seen;
    }
};

TEST_F(NginxInFront, TheFilesAreCached)
{
    const std::size_t before = ServerLinesWith("records_2.dat");
    for (int i = 0; i < 10; ++i) {
        const auto answer = Ask(GetRequest("/internet/one/records_2.dat?n=" + std::to_string(i)));
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, ">*<" + FreePlaces(10));
    }
    // Ten asked within a moment; a copy lives 2 s, so the server saw one or two of them.
    const std::size_t seen = ServerLinesWithAtLeast("records_2.dat", before + 1) - before;
    EXPECT_GE(seen, 1u);
    EXPECT_LE(seen, 2u);
}

// A ticket is one game's: every request reaches the server and gets a new one.
TEST_F(NginxInFront, DealTicketsAreNeverCached)
{
    std::set<std::string> tickets;
    for (int i = 0; i < 5; ++i) {
        const auto answer = Ask(GetRequest("/game_deal.php?Level=2"));
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->Header("cache-control"), "no-store");
        tickets.insert(answer->body);
    }
    EXPECT_EQ(tickets.size(), 5u);
    EXPECT_EQ(ServerLinesWithAtLeast("127.0.0.2 GET /game_deal.php?Level=2 200", 5), 5u);
    EXPECT_EQ(
        Ask("POST /game_deal.php?Level=2 HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n")->status,
        403);
}

TEST_F(NginxInFront, ClientsCannotForgeTheirAddress)
{
    const std::string forged = "X-Forwarded-For: 10.6.6.6\r\n";
    EXPECT_EQ(Ask(GetRequest(SubmitTarget(1, "One", 40), forged))->status, 200);
    EXPECT_EQ(Ask(GetRequest(SubmitTarget(1, "Two", 41), forged))->status, 200);
    EXPECT_EQ(
        Ask(GetRequest(SubmitTarget(1, "Three", 42), "X-Forwarded-For: 10.7.7.7\r\n"))->status,
        429);  // the same real client, whatever it claims
    for (const auto& row : StoredRows(tmp.Path() / "data")) {
        EXPECT_EQ(row.client, "127.0.0.2") << row.name;
    }
    EXPECT_EQ(ServerLinesWithAtLeast("127.0.0.2 GET /game_save.php", 3), 3u);
    EXPECT_EQ(ServerLinesWith("10.6.6.6"), 0u);
}

TEST_F(NginxInFront, EverySpellingOfAFileComesFromTheCacheUnderTheRealAddress)
{
    const std::size_t before = ServerLinesWith("records_1.dat");
    const std::string forged = "X-Forwarded-For: 10.6.6.6\r\n";
    for (const char* spelling : {"/internet/one/records_1.dat", "/internet/one/records_%31.dat",
                                 "/internet/one/records_1%2Edat", "/internet//one/records_1.dat",
                                 "/internet/one/./records_1.dat", "/internet/one/records_1.dat?n=1",
                                 "/internet/one/%72ecords_1.dat"}) {
        for (int i = 0; i < 3; ++i) {
            const auto answer = Ask(GetRequest(spelling, forged));
            ASSERT_TRUE(answer) << spelling;
            EXPECT_EQ(answer->status, 200) << spelling;
            EXPECT_EQ(answer->body, ">*<" + FreePlaces(10)) << spelling;
        }
    }
    // 21 asked within a moment; a copy lives 2 s, so the server saw one or two of them, each
    // under its one name and the address nginx saw.
    const std::size_t seen = ServerLinesWithAtLeast("records_1.dat", before + 1) - before;
    EXPECT_GE(seen, 1u);
    EXPECT_LE(seen, 2u);
    EXPECT_EQ(ServerLinesWith("127.0.0.2 GET /internet/one/records_1.dat 200"), seen);
    EXPECT_EQ(ServerLinesWith("10.6.6.6"), 0u);
}

TEST_F(NginxInFront, ABodyCannotSmuggleARequestThrough)
{
    const std::string inner =
        GetRequest(SubmitTarget(1, "Smuggled", 30), "X-Forwarded-For: 10.6.6.6\r\n");
    for (const std::string& path :
         {std::string("/internet/one/records_1.dat"), SubmitTarget(1, "Carrier", 31)}) {
        const auto answer = Ask("GET " + path + " HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                std::to_string(inner.size()) + "\r\n\r\n" + inner);
        ASSERT_TRUE(answer) << path;
        EXPECT_NE(answer->status, 200) << path;
    }
    EXPECT_TRUE(StoredRows(tmp.Path() / "data").empty());
    EXPECT_EQ(ServerLinesWith("Smuggled"), 0u);
    EXPECT_EQ(Names(RecordsFile(nginx.port(), 1)).front(), kFree);
}

TEST_F(NginxInFront, CompressedAndPlainClientsBothGetTheTable)
{
    ASSERT_EQ(Ask(GetRequest(SubmitTarget(3, "Zip", 33)))->status, 200);
    const std::string table = ">*<Zip>*<33>*<" + FreePlaces(9);
    for (const char* accept :
         {"Accept-Encoding: br, gzip, deflate\r\n", "", "Accept-Encoding: br\r\n", ""}) {
        const auto answer = Ask(GetRequest("/internet/one/records_3.dat", accept));
        ASSERT_TRUE(answer) << accept;
        EXPECT_EQ(answer->status, 200);
        if (answer->Header("content-encoding").empty()) {
            EXPECT_EQ(answer->body, table) << accept;
        } else {
            // nginx's own gzip, for a client that asked for it, and said so to caches.
            EXPECT_EQ(answer->Header("content-encoding"), "gzip") << accept;
            EXPECT_NE(std::string(accept).find("gzip"), std::string::npos);
            EXPECT_EQ(answer->Header("vary"), "Accept-Encoding");
        }
    }
    // What the server itself sends is never compressed.
    const auto direct =
        Get(server.port(), "/internet/one/records_3.dat", "Accept-Encoding: br, gzip\r\n");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->Header("content-encoding"), "");
    EXPECT_EQ(direct->body, table);
}

}  // namespace
}  // namespace tavernix::records::testing
