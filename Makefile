# make run   builds the program and starts it in workdir/, beside the manual
# make test  builds everything and runs every test, the end-to-end tests in tmux included
# make package  builds the Debian package
BUILD   := build
SANBUILD := build-sanitize
WORKDIR := workdir
JOBS    := $(shell nproc 2>/dev/null || echo 2)
# The end-to-end tests spend most of their time waiting on a terminal, so ctest runs at least
# eight tests at once, however few the cores.
CTEST_JOBS := $(shell n=$(JOBS); echo $$((n > 8 ? n : 8)))

.PHONY: all deps build run test ctest sanitize fuzz bench package clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and the page module it loads (the target depends on it): the tests and
# benchmarks wait for make test and make bench.
run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target stickerwrite
	@mkdir -p $(WORKDIR)
	@if [ -f manual/STKRWRIT.MAN ] && [ ! -e $(WORKDIR)/STKRWRIT.MAN ]; then cp manual/STKRWRIT.MAN $(WORKDIR)/; fi
	cd $(WORKDIR) && ../$(BUILD)/stickerwrite

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, in a shard for
# each core. Line tables are all a sanitizer's report needs of the debug information (-g1), and
# they take far less compiling than the whole of it.
sanitize: deps
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DSANITIZE=ON
	cmake --build $(SANBUILD) -j $(JOBS) --target unit_tests
	bash scripts/shards $(JOBS) $(SANBUILD)/unit_tests --gtest_brief=1

# The three stages need nothing of one another, so they run side by side: the program and its
# ctest tests, the sanitizer build and its unit tests, the fuzzers. Each stage's output is shown
# whole when it ends; a failing stage does not stop the others, and fails the run.
test: deps
	@bash scripts/stages ctest sanitize fuzz

ctest: build
	cd $(BUILD) && ctest --output-on-failure -j $(CTEST_JOBS)

# The whole program on hostile files under libFuzzer, for FUZZ_SECONDS (60 by default).
fuzz: deps
	bash scripts/fuzz

# The Debian package, in build/: needs manual/STKRWRIT.MAN.
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	bash bench/run

clean:
	rm -rf $(BUILD) $(SANBUILD) build-fuzz
