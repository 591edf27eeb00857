-- wrk script: game-style submissions with a different name and time on every request.
local counter = 0
local prefix = ""

function init(args)
   math.randomseed(os.time() + math.floor(os.clock() * 1e6))
   prefix = "b" .. math.random(100000, 999999) .. "-"
end

local function escape(s)
   return (s:gsub("[^%w]", function(c) return string.format("%%%02X", c:byte()) end))
end

function request()
   counter = counter + 1
   local level = 1 + counter % 3
   local name = prefix .. counter
   local time = string.format("%.1f", 20 + (counter * 7919 % 800000) / 10)
   local record = " " .. level .. string.rep(" ", 50 - #name) .. name
      .. string.rep(" ", 10 - #time) .. time
   return wrk.format("GET", "/game_save.php?Code=" .. escape(record))
end
