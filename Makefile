# The two commands of the README. Both install what they need first.
BUILD_RELEASE := build/release
BUILD_TEST := build/test
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps run test bench package clean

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

clean:
	rm -rf build
