# Installs the Debian packages the build, the program and the tests need,
# when any of them is missing. Sourced by the run and test commands.
# The fonts are the design's stand-ins (README, Fonts): fonts-wine for Tahoma,
# fonts-liberation2 for Arial, Times New Roman and Courier New, fonts-dejavu-*
# for Verdana, bold Tahoma and Franklin Gothic Medium.
ezp_install_deps() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    # What the installed program needs at run time, as its package names it.
    local runtime
    runtime=$(grep -E '^[a-z0-9]' "$root/packaging/runtime-packages.txt")
    # shellcheck disable=SC2086
    ezp_install_packages cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n \
        libssl-dev fontconfig poppler-utils xvfb xauth $runtime "$@"
}

# Installs those of the given Debian packages that are missing.
ezp_install_packages() {
    local packages=("$@")
    local missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
