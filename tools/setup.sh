# Shared by the scripts at the project's root, which source it.

say() { printf '\n== %s\n' "$*"; }

is_debian_12() {
    [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID:-}" = debian ] && [ "${VERSION_ID:-}" = 12 ])
}

is_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# listed_packages [SED_SCRIPT]: the packages on the lines that the script leaves.
listed_packages() { sed "${1:-}" packages.txt | grep -Ev '^(#|$)'; }

install_missing_packages() {
    local missing=() package

    if ! is_debian_12; then
        say "This is not Debian 12. The build needs your system's equivalents of these packages:"
        listed_packages
        return
    fi

    for package in $(listed_packages '/^# Unpacked/,$d'); do
        is_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Takes the files out of the packages that must not be installed, and runs none of their scripts.
unpack_missing_packages() {
    local package folder=build/unpacked
    is_debian_12 || return 0

    for package in $(listed_packages '1,/^# Unpacked/d'); do
        if is_installed "$package" || [ -d "$folder/usr/share/doc/$package" ]; then
            continue
        fi
        say "Unpacking $package"
        mkdir -p "$folder"
        (
            cd "$folder"
            apt-get download -qq "$package" ||
                { as_root apt-get update -qq && apt-get download -qq "$package"; }
            dpkg-deb --extract "$package"_*.deb .
            rm "$package"_*.deb
        )
    done
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    say "Building the $preset preset"
    cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
