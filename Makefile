# Thin wrapper over the CMake presets; see README.md.
.PHONY: setup play play-online serve test bench bench-server asan clean campaign tutorial-shots

setup:
	@./scripts/setup

play: setup
	@./scripts/play --build

# The game against its own leaderboard server and sandbox social network, stopped after.
play-online: setup
	@./scripts/play-online

# The leaderboard server with the development social network on 127.0.0.1:8080; the game
# reaches it with --server http://127.0.0.1:8080/ --social sandbox=http://127.0.0.1:8080/.
SERVE_DB ?= build/serve/tillmart-server.db
serve: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target tillmart-server
	@mkdir -p $(dir $(SERVE_DB))
	@./build/release/server/tillmart-server --listen 127.0.0.1:8080 --db sqlite:$(SERVE_DB) --social-sandbox

test: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev
	@ctest --preset dev

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

# A picture of every tutorial step in the three languages, in build/tutorial-shots.
tutorial-shots: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target tillmart
	@./scripts/tutorial-shots build/tutorial-shots build/dev/app/tillmart

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@./build/release/bench/tillmart_bench

bench-server: setup
	@./bench/server/run.sh

# Rewrites the generated campaign missions from tools/campaign/campaign.toml, then the
# server's score ceilings from the missions.
campaign:
	@python3 tools/campaign/campaign.py
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target tillmart_scorebounds
	@./build/dev/tools/scorebounds/scorebounds --out data/Server/ScoreBounds.txt

clean:
	@rm -rf build

# The balance check of every mission file, and the difficulty chart it feeds
# (docs/difficulty.svg); both build the bot tool of the dev preset.
.PHONY: balance chart playtest
balance: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target tillmart_bot_tool
	@python3 tools/balance/balance.py --bot-bin build/dev/tools/bot/tillmart-bot -j 2

# The money bars from a fresh playtest: the campaign written, the good bot's run of every
# mission kept in tools/campaign/playtest.json, then the campaign written from it.
playtest: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target tillmart_bot_tool
	@python3 tools/campaign/campaign.py
	@python3 tools/balance/balance.py --bot-bin build/dev/tools/bot/tillmart-bot --playtest tools/campaign/playtest.json
	@$(MAKE) --no-print-directory campaign

chart: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target tillmart_bot_tool
	@python3 tools/balance/balance.py --bot-bin build/dev/tools/bot/tillmart-bot --json build/dev/balance.json || true
	@python3 tools/balance/chart.py build/dev/balance.json -o docs/difficulty.svg
