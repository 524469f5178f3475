-- Mission uploads from many players: each request is one player's "add_user.php" with
-- tag=update2, signed with that player's token (tokens.txt: "id token" per line).
local players = {}
for line in io.lines(os.getenv("BENCH_TOKENS")) do
  local id, token = line:match("(%S+) (%S+)")
  players[#players + 1] = { id = id, token = token }
end
local counter = 0
request = function()
  counter = counter + 1
  local p = players[(counter % #players) + 1]
  local mission = (counter % 10) + 1
  local path = "/add_user.php?fb_id=" .. p.id .. "&mission_data=" .. mission .. "-" .. (counter % 50000) ..
    "-" .. (counter % 4) .. "-1&tag=update2"
  local n = (counter % #players) + 1
  return wrk.format("GET", path, { ["Authorization"] = "Bearer " .. p.token,
                                   ["X-Forwarded-For"] = "10.1." .. math.floor(n / 250) .. "." .. (n % 250) })
end

done = function(summary, latency, requests)
  io.write(string.format("non-200: %d\n", summary.errors.status))
end
