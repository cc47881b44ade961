# Sourced by lib.sh: the emulator that runs the 32-bit tests where the kernel runs no 32-bit code.
#
# qemu-user runs 32-bit Linux programs on such a kernel once binfmt_misc names it as their
# handler. The handler is registered in the binfmt_misc of a private user namespace, so the
# machine stays as it was: inside, the wineserver and Wine's 64-bit processes run natively and
# every 32-bit one (the tests, the COM servers' registration, the keeper) under the emulator.
# qemu 7.2 (Debian bookworm) cannot carry Wine: it takes Wine's probing reservations of the
# address space for refusals, so each process spends about a minute there, and without a
# reserved guest space Wine cannot map its shared user data. qemu 10 can; where the machine's own
# release has none, it comes from the release's backports, fetched into the build tree without
# touching the machine's packages.

EMULATOR_DIR=$BUILD/emulator
EMULATOR=$EMULATOR_DIR/usr/bin/qemu-i386
EMULATOR_MIN_VERSION=10
# The ELF header of a 32-bit x86 executable or shared object, and which of its bits count.
I386_ELF_MAGIC='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
I386_ELF_MASK='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

emulator_is_recent() {
    local version
    version=$("$1" --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\)\..*/\1/p')
    [ -n "$version" ] && [ "$version" -ge "$EMULATOR_MIN_VERSION" ]
}

# The Debian archive the machine installs from, as apt knows it.
debian_archive() {
    local codename=$1
    apt-get indextargets --format '$(SITE) $(CODENAME)' 'Created-By: Packages' 2>/dev/null |
        awk -v codename="$codename" '$2 == codename { print $1; exit }'
}

# Fetches qemu-user into EMULATOR_DIR from the machine's release or its backports, whichever has
# a recent one, through a private apt configuration; the machine's packages stay as they are.
fetch_emulator() {
    emulator_is_recent "$EMULATOR" && return 0
    local codename archive apt_dir suite
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    archive=$(debian_archive "$codename")
    if [ -z "$codename" ] || [ -z "$archive" ]; then
        echo "no Debian archive known to apt for this release" >&2
        return 1
    fi
    apt_dir=$EMULATOR_DIR/apt
    rm -rf "$EMULATOR_DIR"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    printf 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' \
        "$archive" "$codename" "$archive" "$codename-backports" >"$apt_dir/sources.list"
    local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
                       -o "Dir::Etc::SourceParts=$apt_dir/none" -o "Dir::State::Lists=$apt_dir/lists"
                       -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root" -qq)
    timeout 300 apt-get "${apt_options[@]}" update >/dev/null 2>&1 || true
    for suite in "$codename-backports" "$codename"; do
        rm -f "$apt_dir"/*.deb
        (cd "$apt_dir" && timeout 300 apt-get "${apt_options[@]}" download "qemu-user/$suite") \
            >/dev/null 2>&1 || continue
        dpkg-deb --fsys-tarfile "$apt_dir"/qemu-user_*.deb |
            tar -x -C "$EMULATOR_DIR" ./usr/bin/qemu-i386 2>/dev/null || continue
        if emulator_is_recent "$EMULATOR"; then
            rm -rf "$apt_dir"
            return 0
        fi
    done
    echo "qemu-user $EMULATOR_MIN_VERSION or later could not be fetched from $codename-backports" \
        "or $codename" >&2
    return 1
}

# Runs a command in a private user namespace whose binfmt_misc hands 32-bit x86 programs to the
# emulator. Exit code 125: no such namespace could be set up on this kernel.
with_emulated_32bit() {
    local rule=":tavik-i386:M::$I386_ELF_MAGIC:$I386_ELF_MASK:$EMULATOR:F"
    # shellcheck disable=SC2016
    unshare --user --map-root-user --mount -- bash -c '
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null &&
            printf "%s" "$1" >/proc/sys/fs/binfmt_misc/register 2>/dev/null || exit 125
        shift
        exec "$@"' tavik-i386 "$rule" "$@"
}
