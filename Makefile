# The two everyday commands: `make play` and `make test`. See README.md.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 600
JOBS       ?= $(shell nproc)
PLAY_ARGS  ?=
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: setup configure build play street versus test asan fuzz bench docs install clean

setup:
	@tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/brawler $(PLAY_ARGS)

# The street level started as the menu would start it, on a save folder of its own (tools/street.script).
street: build
	$(BUILD)/brawler --save-dir $(BUILD)/street-save --script tools/street.script $(PLAY_ARGS)

# A versus bout started as the menu's search would start it, on the street's save folder (tools/versus.script).
versus: build
	$(BUILD)/brawler --save-dir $(BUILD)/street-save --script tools/versus.script $(PLAY_ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
# Without a session bus, SDL's D-Bus library forks to launch one while the window opens, and the start's
# reading threads run meanwhile: a fork taken while one of them holds the sanitizer allocator's lock leaves the
# child spinning on it for ever (glibc's own allocator is safe across fork; the sanitizer's is not). With an
# address that names no bus the library does not launch one, as on a desktop that has its bus.
asan: setup
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DBRAWLER_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && DBUS_SESSION_BUS_ADDRESS=$${DBUS_SESSION_BUS_ADDRESS:-disabled:} \
		ctest --output-on-failure -j $(JOBS)

# Every fuzz target under libFuzzer (clang, with its own set-up) for FUZZ_SECONDS each, in build-fuzz/.
FUZZ_TARGETS = content_tree ad_settings script wave animation
fuzz: setup
	@tools/setup-fuzz.sh
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWLER_FUZZ=ON >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	tools/fuzz.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The performance table, each figure beside its goal (window figures under xvfb-run when there is no display).
bench: build
	python3 tools/bench_report.py $(BUILD)

# Writes docs/components.md anew from the types' reflection descriptions.
docs: build
	$(BUILD)/tools/brawler_describe_types > docs/components.md

# The game, its content, desktop entry and icon under PREFIX (below DESTDIR when given, for packaging).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
