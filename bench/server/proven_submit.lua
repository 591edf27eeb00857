-- wrk script: verified submissions from a pool that proof_pool wrote, each ticket used once.
-- Arguments (after --): pool prefix, this run's part (from 0) and the number of parts, so that
-- runs one after another use tickets of their own, and wrk's number of threads: each thread takes
-- every n-th ticket of the part.
local next_id = 0

function setup(thread)
   thread:set("id", next_id)
   next_id = next_id + 1
end

local moves = {}
local tickets = {}
local counter = 0

local function escape(s)
   return (s:gsub("[^%w]", function(c) return string.format("%%%02X", c:byte()) end))
end

function init(args)
   local prefix, part, parts, nthreads = args[1], tonumber(args[2]), tonumber(args[3]),
      tonumber(args[4])
   for line in io.lines(prefix .. ".moves") do
      local level, log = line:match("^(%d) (.*)$")
      table.insert(moves, { level = level, log = log })
   end
   local total = 0
   for _ in io.lines(prefix .. ".tickets") do total = total + 1 end
   local from, to = math.floor(total * part / parts), math.floor(total * (part + 1) / parts)
   local n = 0
   for line in io.lines(prefix .. ".tickets") do
      if n >= from and n < to and n % nthreads == id then
         local deal, ticket = line:match("^(%d+) (.*)$")
         table.insert(tickets, { deal = tonumber(deal), ticket = ticket })
      end
      n = n + 1
   end
end

function request()
   counter = counter + 1
   local t = tickets[(counter - 1) % #tickets + 1]
   local m = moves[t.deal]
   local name = "v" .. id .. "-" .. counter
   local record = " " .. m.level .. string.rep(" ", 50 - #name) .. name .. string.rep(" ", 6) .. " 600"
   return wrk.format("GET", "/game_save.php?Code=" .. escape(record) .. "&Deal=" .. t.ticket
      .. "&Moves=" .. m.log)
end
