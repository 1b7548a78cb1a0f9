# The build directories are those of CMakePresets.json: build, build-asan and build-fuzz.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test sanitize bench run lint fuzz desktops package mutants clean \
	test-debian13 desktops-debian13 ci-debian13 desktops-wayland \
	test-forky desktops-forky

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake --preset default

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	scripts/bench.sh $(BUILD)

run: build
	scripts/run.sh $(BUILD)

# Fuzzes the store loader for FUZZ_SECONDS (default 600), starting from the stored test files.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_SECONDS)

# Formatting, then clang-tidy's checks (.clang-tidy) over the source files of ours whose content,
# headers, compile command or checks changed since they last passed (scripts/tidy.py).
lint: configure
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
	shellcheck -S warning $$(git ls-files '*.sh' .ci/run)
	scripts/tidy.py $(BUILD) $(JOBS)

# Plants each fault of tools/mutants/mutants.tsv in turn, rebuilds, runs the tests named beside it,
# puts the file back, and prints the faults no test saw. A tool to run by hand, not part of CI;
# it builds with MUTANT_JOBS jobs (default 1) at low priority, since it takes a while.
MUTANT_JOBS ?= 1
mutants: build
	nice -n 19 tools/mutants/run.py --build $(BUILD) --jobs $(MUTANT_JOBS)

# The real programs in real sessions of the desktops' window managers and compositors.
desktops: build
	@scripts/install-deps.sh --desktops
	tests/desktop/matrix.sh $(BUILD)

# The sessions of the other Wayland compositors, not in the default run: GNOME Shell with the
# programs native and on its XWayland, sway, and weston with its desktop shell.
DESKTOP_SESSIONS_WAYLAND ?= gnome-wayland gnome-xwayland sway weston
desktops-wayland: build
	@scripts/install-deps.sh --desktops
	DESKTOP_SESSIONS="$(DESKTOP_SESSIONS_WAYLAND)" tests/desktop/matrix.sh $(BUILD)

# The same in a fresh root of Debian 13 (scripts/debian-root.sh: made with mmdebstrap, kept
# outside the clone for a week), from a clean copy of this tree: what a new user of the current
# Debian gets. The desktop rows there: DESKTOP_SESSIONS_DEBIAN13, the sessions whose programs
# differ from Debian 12's in what the programs rely on.
DESKTOP_SESSIONS_DEBIAN13 ?= mutter-x11 kwin-xwayland kwin-wayland gnome-wayland gnome-xwayland sway weston xfwm4 openbox
test-debian13:
	scripts/debian-root.sh trixie make test

desktops-debian13:
	scripts/debian-root.sh trixie make desktops DESKTOP_SESSIONS="$(DESKTOP_SESSIONS_DEBIAN13)"

# The same in a fresh root of Debian testing, the next release (forky), before its users meet it.
test-forky:
	scripts/debian-root.sh forky make test

desktops-forky:
	scripts/debian-root.sh forky make desktops DESKTOP_SESSIONS="$(DESKTOP_SESSIONS_DEBIAN13)"

# What CI runs there: the tests, the desktop rows of the window managers and compositors whose
# Debian 13 versions differ from Debian 12's in what the programs or the rows rely on (mutter 48,
# KWin 6, GNOME Shell 48 with the programs native and on its XWayland, sway 1.10, weston 14), and
# the package with the newer lintian and AppStream, in one copy of the tree and one build, to stay
# within CI's time.
DESKTOP_SESSIONS_DEBIAN13_CI ?= mutter-x11 kwin-xwayland kwin-wayland gnome-wayland gnome-xwayland sway weston
ci-debian13:
	scripts/debian-root.sh trixie make test desktops package DESKTOP_SESSIONS="$(DESKTOP_SESSIONS_DEBIAN13_CI)"

# The Debian package, checked for its contents and with lintian, and the plain archive of Setup
# with the files it installs, for installing by hand.
package: build
	rm -f $(BUILD)/dazuvuz_*.deb
	cd $(BUILD) && cpack -G DEB
	cmake --build $(BUILD) --target setup_archive
	scripts/check-package.sh $(BUILD)

clean:
	rm -rf build build-asan build-fuzz
