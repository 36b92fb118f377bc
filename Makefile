# The two commands of the README. Both install what they need first.
BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
FUZZERS := csv_reader string_table replay build_list scene_file
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps run test bench package fuzz clean web web-serve web-test

deps:
	@bash tools/install-deps.sh

run: deps
	cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_RELEASE) --target quor -j $(JOBS)
	$(BUILD_RELEASE)/game/quor --data game/data $(ARGS)

test: deps
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	for b in $(BUILD_RELEASE)/bench/quor-bench-*; do $$b; done

# An archive (.tar.gz) and a Debian package (.deb) of the game in build/release.
package: deps
	cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_RELEASE) --target quor -j $(JOBS)
	cd $(BUILD_RELEASE) && cpack

# Builds the libFuzzer harnesses with clang and runs each for FUZZ_SECONDS on FUZZ_WORKERS processes
# (4 unless set), one harness after the other.
fuzz: deps
	@bash tools/install-fuzz-deps.sh
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUOR_FUZZ=ON -DQUOR_SANITIZE=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS) $(addprefix --target quor-fuzz-,$(FUZZERS))
	bash tools/run-fuzzers.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZERS)

clean:
	rm -rf build

# The browser build (docs/web.md): build/web holds the page and the game's data. It installs its own
# tools (tools/web/install-web-deps.sh) and builds its libraries once into QUOR_WEB_DEPS.
WEB_PORT ?= 8080
WEB_JOBS ?= $(shell n=$$(nproc); echo $$(( n < 6 ? n : 6 )))

web:
	JOBS=$(WEB_JOBS) bash tools/web/build.sh

web-serve: web
	@echo "Play at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

web-test: web
	bash tools/web/test/run.sh
