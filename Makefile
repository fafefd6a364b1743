# The two entry points: `make run` and `make test`. Each installs what it needs,
# configures, builds, then runs the program or every test.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 300
# What install-deps brings: `run` for building and running, `test` for the
# tests too. The test targets build with warnings as errors.
DEPS ?= test
WERROR ?= OFF

# Sanitizer reports end a test at the first finding.
# intercept_tls_get_addr=0: GCC 12's runtime takes a block of a loaded
# library's thread-local storage that happens to start 16 bytes into a page
# for one with glibc 2.19's header, reads the two words before it as that
# block's bounds, and its leak check then scans a range that is not there:
# "Tracer caught signal 11", now and then, in a process that loaded GTK 4 and
# Mesa (the GNOME 45 lane's box helper). Without the interceptor such blocks
# are not scanned: a pointer kept only there is reported, never hidden.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps configure build run test test-sanitize test-debian13 fuzz bench startup perf package clean format

all: build

deps:
	scripts/install-deps $(DEPS)

configure: deps
	cmake -S . -B $(BUILD) -DZORBLAT_WERROR=$(WERROR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone (with its box modules), not the tests.
run: DEPS = run
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target zorblat
	./$(BUILD)/zorblat

# Applies .clang-format to every C++ source of the program, the tests and the benchmarks.
format: deps
	find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

# Every test: the normal build, the sanitizer build (left out with
# SANITIZER=no), and 30 seconds of fuzzing. CTEST_EXCLUDE, a regular
# expression of test names, leaves those tests out of the normal build's run.
SANITIZER ?= yes
CTEST_EXCLUDE ?=
test test-sanitize: WERROR = ON
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(if $(CTEST_EXCLUDE),-E '$(CTEST_EXCLUDE)')
	if [ "$(SANITIZER)" != no ]; then $(MAKE) test-sanitize; fi
	$(MAKE) fuzz FUZZ_SECONDS=30

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DZORBLAT_SANITIZE=ON -DZORBLAT_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# `make test` again in a fresh Debian 13 root made by mmdebstrap, in a clone of
# this checkout's HEAD with nothing beside it (scripts/in-debian-root; needs
# root). DEBIAN13_TEST names what runs there (CI leaves the sanitizer build
# to Debian 12, for time); DEBIAN13_EXCLUDE, tests that are not yet mended
# there (see docs/testing.md).
DEBIAN13_TEST ?= test
DEBIAN13_EXCLUDE ?=
test-debian13: deps
	scripts/in-debian-root --suite trixie -- make $(DEBIAN13_TEST) CTEST_EXCLUDE='$(DEBIAN13_EXCLUDE)'

# Fuzzes the credits reader for FUZZ_SECONDS, starting from the committed seeds.
fuzz: deps
	cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/fuzz_credits -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
		-artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus tests/fuzz/corpus

bench: build
	./$(BUILD)/bench/bench_tick
	./$(BUILD)/bench/bench_credits

# Start-up time and memory of the splash beside a minimal Qt window (bench/startup.sh).
STARTUP_RUNS ?= 15
startup: build
	bench/startup.sh $(BUILD) $(STARTUP_RUNS)

# Key and click to box, the credits' frames and CPU, memory over round trips and
# the peak over every window, beside a minimal Qt program (bench/perf.sh); then,
# where the GTK modules were built, GTK 3's and libadwaita's boxes beside Qt's
# (bench/gtkbox.sh).
PERF_RUNS ?= 5
PERF_TRIPS ?= 1000
perf: build
	bench/perf.sh $(BUILD) $(PERF_RUNS) $(PERF_TRIPS)
	if [ -f $(BUILD)/zorblat-gtkbox.so ] && [ -f $(BUILD)/zorblat-adwbox.so ]; then \
		bench/gtkbox.sh $(BUILD) $(PERF_RUNS); \
	else echo "perf: no GTK box modules in $(BUILD): the GTK boxes are not timed"; fi

# The Debian package, $(BUILD)/zorblat_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
