#!/usr/bin/env bash
# Loopback throughput of tavernix-records: a records file (compared with nginx serving the same
# bytes in the same run), plain submissions (--records open), verified submissions (each a real
# won game on a ticket of its own, from a pool proof_pool writes) and deal tickets (compared with
# the records file on the same server), at each number of connections; then the latency of
# ordinary GETs while slow and idle clients hang on it.
# Usage: run_wrk.sh [path/to/tavernix-records [path/to/records_slow_clients [path/to/proof_pool]]]
# Environment: DURATION (seconds per run, default 10), CONNECTIONS (default "8 256"), THREADS
# (default 2), ROUNDS (default 3: the file runs alternate between the two servers, and medians are
# compared, so that other load on a shared machine hits both alike), SLOW and IDLE (slow and idle
# clients, default 1000 and 200; SLOW=0 skips that part).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
server_exe="${1:-build/bin/tavernix-records}"
slow_exe="${2:-$(dirname "$server_exe")/records_slow_clients}"
pool_exe="${3:-$(dirname "$server_exe")/proof_pool}"
duration="${DURATION:-10}"
connections_list="${CONNECTIONS:-8 256}"
slow="${SLOW:-1000}"
idle="${IDLE:-200}"
threads="${THREADS:-2}"
rounds="${ROUNDS:-3}"

for tool in wrk nginx; do
    command -v "$tool" >/dev/null || { echo "run_wrk.sh: $tool is not installed" >&2; exit 1; }
done
[[ -x "$server_exe" ]] || { echo "run_wrk.sh: no server at $server_exe" >&2; exit 1; }

work="$(mktemp -d /tmp/tavernix-wrk-XXXXXX)"
chmod 755 "$work" # nginx workers may run as another user
server_pid=""
server_port=""
open_pid=""
nginx_pid=""
cleanup() {
    [[ -n "$server_pid" ]] && kill -TERM "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [[ -n "$open_pid" ]] && kill -TERM "$open_pid" 2>/dev/null && wait "$open_pid" 2>/dev/null
    [[ -n "$nginx_pid" ]] && kill -TERM "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Prints the body of GET $2 from 127.0.0.1:$1 (HTTP/1.0, so the server closes).
http_get() {
    exec 3<>"/dev/tcp/127.0.0.1/$1"
    printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$2" >&3
    sed '1,/^\r$/d' <&3
    exec 3<&-
}

port_is_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

free_port() {
    local p
    for _ in $(seq 1 100); do
        p=$((20000 + RANDOM % 40000))
        if port_is_free "$p"; then echo "$p"; return; fi
    done
    echo "run_wrk.sh: no free port found" >&2
    exit 1
}

# wrk output reduced to the figures we compare.
summary() {
    awk '/Latency/ && !lat { lat = $2 " avg, " $4 " max" }
         /99%/ { p99 = $2 }
         /Requests\/sec/ { rps = $2 }
         /Non-2xx/ { bad = $NF }
         END { printf "%10s req/s   latency %s, p99 %s%s\n", rps, lat, p99, (bad ? ", non-2xx " bad : "") }'
}

# CPU time (user + system, in clock ticks) used so far by the given processes.
cpu_ticks() {
    local total=0 pid
    for pid in "$@"; do
        # Fields after the ")" that ends the command name: utime is the 12th, stime the 13th.
        total=$((total + $(sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }')))
    done
    echo "$total"
}

# A script for measured_wrk's runs, and the script's own arguments.
wrk_script=()
wrk_script_args=()

# Runs wrk and appends the CPU the given processes spent per request to its summary.
measured_wrk() {
    local url="$1"; shift
    local before after out
    before="$(cpu_ticks "$@")"
    out="$(run_wrk "${wrk_script[@]}" "$url" "${wrk_script_args[@]}" | summary)"
    after="$(cpu_ticks "$@")"
    awk -v o="$out" -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v d="$duration" \
        'BEGIN { split(o, f, " "); rps = f[1];
                 printf "%s, server CPU %.1f us/request\n", o, (rps > 0 ? t / hz * 1e6 / (rps * d) : 0) }'
}

run_wrk() {
    wrk -t"$threads" -c"$connections" -d"${duration}s" --latency "$@"
}

# Starts the server on a free port with the given options; sets server_pid and server_port.
start_server() {
    rm -f "$work/server.out"
    "$server_exe" --listen 127.0.0.1:0 "$@" >"$work/server.out" 2>>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 1 100); do
        [[ -s "$work/server.out" ]] && break
        sleep 0.05
    done
    server_port="$(sed -n '1s/.*://p' "$work/server.out")"
    [[ -n "$server_port" ]] || { echo "run_wrk.sh: server did not start" >&2; cat "$work/server.log" >&2; exit 1; }
}

stop_server() {
    kill -TERM "$server_pid"
    wait "$server_pid" || true
    server_pid=""
}

# wrk's own connections all come from 127.0.0.1: no cap per address here.
start_server --data "$work/data" --rate-limit 0 --max-connections-per-address 0 --records open
echo "tavernix-records on 127.0.0.1:$server_port; wrk -t$threads -d${duration}s; $(nproc) cores"
[[ -x "$pool_exe" ]] || for connections in $connections_list; do
    echo
    echo "plain submissions at $connections connections (GET /game_save.php, a new name each, --records open, --rate-limit 0):"
    run_wrk -s "$here/submit.lua" "http://127.0.0.1:$server_port/" | summary
done

mkdir -p "$work/www/internet/one" "$work/nginx"
http_get "$server_port" /internet/one/records_1.dat >"$work/www/internet/one/records_1.dat"
chmod -R a+rX "$work/www"
echo "records_1.dat is $(wc -c <"$work/www/internet/one/records_1.dat") bytes"

nginx_port="$(free_port)"
cat >"$work/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $work/nginx.pid;
error_log $work/nginx-error.log warn;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/www;
        location / { default_type "text/plain; charset=windows-1251"; }
    }
}
CONF
nginx -p "$work" -c "$work/nginx.conf" -e "$work/nginx-error.log" &
nginx_pid=$!
for _ in $(seq 1 100); do
    port_is_free "$nginx_port" || break
    sleep 0.05
done
cmp -s <(http_get "$nginx_port" /internet/one/records_1.dat) "$work/www/internet/one/records_1.dat" ||
    { echo "run_wrk.sh: nginx does not serve the same bytes" >&2; cat "$work/nginx-error.log" >&2; exit 1; }

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for connections in $connections_list; do
    echo
    echo "records file (GET /internet/one/records_1.dat) at $connections connections, $rounds alternating rounds:"
    ours_all=""
    theirs_all=""
    for round in $(seq 1 "$rounds"); do
        ours="$(measured_wrk "http://127.0.0.1:$server_port/internet/one/records_1.dat" "$server_pid")"
        echo "  $round tavernix-records $ours"
        theirs="$(measured_wrk "http://127.0.0.1:$nginx_port/internet/one/records_1.dat" "$nginx_pid" $(pgrep -P "$nginx_pid"))"
        echo "  $round nginx            $theirs"
        ours_all+="$(echo "$ours" | awk '{print $1}')"$'\n'
        theirs_all+="$(echo "$theirs" | awk '{print $1}')"$'\n'
    done
    ours_median="$(printf '%s' "$ours_all" | median)"
    theirs_median="$(printf '%s' "$theirs_all" | median)"
    awk -v a="$ours_median" -v b="$theirs_median" -v c="$connections" 'BEGIN {
        printf "  median req/s at %d connections: tavernix-records %.0f, nginx %.0f, ratio %.2f\n", c, a, b, (b > 0 ? a / b : 0) }'
done

# Plain and verified submissions in alternating rounds, each on a server of its own: the verified
# ones from a pool of tickets for a few won deals, signed with the key of the data folder that
# server then starts on, each ticket used once (a run past the pool shows non-2xx).
if [[ -x "$pool_exe" ]]; then
    stop_server
    parts=$(($(echo $connections_list | wc -w) * rounds))
    pool_size="${POOL:-$((parts * duration * 25000))}"
    "$pool_exe" "$work/data-proof" "$pool_size" "$work/pool" >/dev/null
    start_server --data "$work/data-open" --rate-limit 0 --max-connections-per-address 0 --records open
    open_pid="$server_pid"
    open_port="$server_port"
    start_server --data "$work/data-proof" --rate-limit 0 --ticket-rate-limit 0 \
        --max-connections-per-address 0
    part=0
    for connections in $connections_list; do
        echo
        echo "submissions at $connections connections, $rounds alternating rounds: plain (a new name each, --records open) and verified (each a won game replayed, --records verified):"
        plain_all=""
        verified_all=""
        for round in $(seq 1 "$rounds"); do
            wrk_script=(-s "$here/submit.lua")
            wrk_script_args=()
            plain="$(measured_wrk "http://127.0.0.1:$open_port/" "$open_pid")"
            echo "  $round plain    $plain"
            wrk_script=(-s "$here/proven_submit.lua")
            wrk_script_args=(-- "$work/pool" "$part" "$parts" "$threads")
            verified="$(measured_wrk "http://127.0.0.1:$server_port/" "$server_pid")"
            echo "  $round verified $verified"
            part=$((part + 1))
            plain_all+="$(echo "$plain" | awk '{print $1}')"$'\n'
            verified_all+="$(echo "$verified" | awk '{print $1}')"$'\n'
        done
        awk -v a="$(printf '%s' "$verified_all" | median)" -v b="$(printf '%s' "$plain_all" | median)" \
            -v c="$connections" 'BEGIN {
            printf "  median req/s at %d connections: verified %.0f, plain %.0f\n", c, a, b }'
    done
    wrk_script=()
    wrk_script_args=()
    for connections in $connections_list; do
        echo
        echo "deal tickets (GET /game_deal.php?Level=1) against the records file on the same server at $connections connections, $rounds alternating rounds:"
        tickets_all=""
        files_all=""
        for round in $(seq 1 "$rounds"); do
            tickets="$(measured_wrk "http://127.0.0.1:$server_port/game_deal.php?Level=1" "$server_pid")"
            echo "  $round tickets $tickets"
            files="$(measured_wrk "http://127.0.0.1:$server_port/internet/one/records_1.dat" "$server_pid")"
            echo "  $round file    $files"
            tickets_all+="$(echo "$tickets" | awk '{print $1}')"$'\n'
            files_all+="$(echo "$files" | awk '{print $1}')"$'\n'
        done
        awk -v a="$(printf '%s' "$tickets_all" | median)" -v b="$(printf '%s' "$files_all" | median)" \
            -v c="$connections" 'BEGIN {
            printf "  median req/s at %d connections: tickets %.0f, file %.0f, ratio %.2f\n", c, a, b, (b > 0 ? a / b : 0) }'
    done
else
    echo "run_wrk.sh: no proof_pool at $pool_exe: verified submissions and tickets skipped" >&2
fi

if [[ "$slow" -gt 0 ]]; then
    [[ -x "$slow_exe" ]] || { echo "run_wrk.sh: no slow-client load at $slow_exe" >&2; exit 1; }
    stop_server
    # The server as shipped: default time-outs and caps (the load spreads over loopback addresses).
    start_server --data "$work/data-slow"
    echo
    echo "ordinary GETs while $slow slow and $idle idle clients hang on tavernix-records (defaults):"
    "$slow_exe" "$server_port" "$slow" "$idle" 2000
fi
