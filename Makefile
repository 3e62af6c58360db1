# Orvalis: `make run` starts the program, `make test` runs every test.
# Both first install the missing Debian packages (each only what it needs)
# and build in build/.

BUILD_DIR  ?= build
SAN_DIR    ?= build-san
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)

.PHONY: run test build build-san dependances dependances-test clean bench

# Only the program: a teacher trying it needs no test tools.
run: dependances
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target orvalis
	$(BUILD_DIR)/app/orvalis

# Every test, then the same tests once more in a build with AddressSanitizer
# and UndefinedBehaviorSanitizer (the package test only in the first).
test: dependances-test
	$(MAKE) build build-san
	scripts/environnement-test.sh sh -c '\
	    ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS) && \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    ctest --test-dir $(SAN_DIR) --output-on-failure -j$(JOBS) -LE "paquet|bench"'

build: dependances
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR) -j$(JOBS)

build-san: dependances
	cmake -S . -B $(SAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DORVALIS_SANITIZE=ON
	cmake --build $(SAN_DIR) -j$(JOBS)

# What `make run` needs; `make test` adds the test tools.
dependances:
	scripts/installer-dependances.sh run

dependances-test:
	scripts/installer-dependances.sh test

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR)

# The benchmark: builds in Release in build-bench/ and prints its table (README.md).
# `make bench REPETITIONS=1 REPOS=2` for a quick look.
REPETITIONS ?= 7
REPOS ?= 30

bench: dependances-test
	bash bench/bench.sh --repetitions $(REPETITIONS) --repos $(REPOS)

# The Debian package: build/orvalis_3.0_amd64.deb
.PHONY: deb
deb: build
	cmake --build $(BUILD_DIR) --target package
