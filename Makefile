# The benchmark: builds in Release in build-bench/ and prints its table (README.md).
# `make bench REPETITIONS=1 REPOS=2` for a quick look.
REPETITIONS ?= 7
REPOS ?= 30

.PHONY: bench
bench:
	bash bench/bench.sh --repetitions $(REPETITIONS) --repos $(REPOS)
