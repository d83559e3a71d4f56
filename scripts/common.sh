# Shared by ./run, ./check and ./bench. The number of jobs follows CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages SECTION...: installs the missing packages of these sections of packages.txt.
install_packages() {
    local wanted missing sudo=()
    wanted=$(awk -v sections=" $* " '/^\[/ { on = index(sections, " " substr($1, 2, length($1) - 2) " "); next }
                                     on && /^[a-z0-9]/ { print $1 }' "$root/packages.txt" | sort -u)
    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package} ${Provides}\n' |
            awk -F '[ ,]+' '$1 == "installed" { for (i = 2; i <= NF; i++) print $i }' | sort -u))
    [ -n "$missing" ] || return 0
    echo "Installing the missing Debian packages:" $missing >&2
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 $missing >&2
}

# build PRESET [TARGET...]: configures build/PRESET on first use and builds the targets, or everything.
build() {
    local preset=$1
    shift
    if [ ! -f "$root/build/$preset/build.ninja" ]; then
        echo "Configuring build/$preset; the first build of a folder takes some minutes." >&2
        cmake -S "$root" --preset "$preset"
    fi
    echo "Building ${*:-everything} in build/$preset." >&2
    cmake --build "$root/build/$preset" --target "${@:-all}" -- -k 20
}
