# Two commands for a fresh Debian machine: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
PKGS  := cmake g++ make qt6-base-dev libgl-dev fonts-dejavu-core locales-all libgtest-dev libgmock-dev libbenchmark-dev libsuitesparse-dev libopenblas0-serial
SUDO  := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
# A compiler cache speeds up rebuilds where one is installed; nothing needs it.
CACHE := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: setup configure build run test bench sanitize clean

setup:
	@missing=""; for p in $(PKGS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CACHE) >/dev/null

# Everything: the program, its tests and the benchmarks.
build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The program alone: the tests and benchmarks are built by the commands that run them.
run: configure
	@cmake --build $(BUILD) -j$(JOBS) --target kalvendora
	./$(BUILD)/kalvendora

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: configure
	@cmake --build $(BUILD) -j$(JOBS) --target kv_bench
	./$(BUILD)/kv_bench

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer (float to
# integer overflow included); the first finding fails the run.
SAN_BUILD ?= build-sanitize
SAN_FLAGS := -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer
sanitize: setup
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Sanitize -DKV_BENCH=OFF $(CACHE) \
	  -DCMAKE_CXX_FLAGS_SANITIZE="$(SAN_FLAGS) -O1 -g1" -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$(SAN_FLAGS)" >/dev/null
	@cmake --build $(SAN_BUILD) -j$(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
