# Orvalis: `make run` starts the program, `make test` runs every test.
# Both first install the missing Debian packages and build in build/.

BUILD_DIR  ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)

.PHONY: run test build dependances clean

run: build
	$(BUILD_DIR)/app/orvalis

test: build
	scripts/environnement-test.sh ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

build: dependances
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR) -j$(JOBS)

dependances:
	scripts/installer-dependances.sh

clean:
	rm -rf $(BUILD_DIR)

# The Debian package: build/orvalis_3.0_amd64.deb
.PHONY: deb
deb: build
	cmake --build $(BUILD_DIR) --target deb
