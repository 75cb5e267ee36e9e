#!/usr/bin/env bash
# The deb-src entry the set-up adds, derived from made-up apt folders in a
# temporary folder (never the machine's own): each case writes its sources,
# runs the derivation for "bookworm" and compares what it prints and its exit
# status with what the case expects.
#
#   DebSrcEntryTests.sh PATH/TO/deb-src-entry.sh
set -uo pipefail

script="${1:-}"
if [[ -z "$script" || ! -f "$script" ]]; then
  echo "FAIL: the derivation script is missing: '$script'" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
cases=0

# Runs one case: $1 its name, then the function (case_NAME when none is
# given) and its arguments; the function fills $apt and sets `expected` (the
# exact output) and `expected_status`.
run_case() {
  local name="$1"
  shift
  (($#)) || set -- "case_$name"
  apt="$work/$name"
  mkdir -p "$apt/sources.list.d"
  expected=""
  expected_status=0
  "$@"

  local output status
  output="$(bash "$script" "$apt" bookworm 2> "$work/$name.stderr")"
  status=$?
  ((cases++))
  if [[ "$output" != "$expected" || "$status" != "$expected_status" ]]; then
    ((failures++))
    echo "FAIL: $name (status $status, expected $expected_status)"
    (($# > 1)) && printf '    with:%s\n' "$(printf ' %q' "${@:2}")"
    diff -u <(printf '%s\n' "$expected") <(printf '%s\n' "$output") | sed 's/^/    /'
    sed 's/^/    stderr: /' "$work/$name.stderr"
  else
    echo "ok: $name"
  fi
}

# The layout of a fresh Debian 12, behind a caching proxy.
case_deb822_with_signed_by() {
  cat > "$apt/sources.list.d/debian.sources" << 'EOF'
Types: deb
# where this machine's packages come from
URIs: http://apt-proxy.example:3142/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://apt-proxy.example:3142/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  expected='Types: deb-src
URIs: http://apt-proxy.example:3142/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
}

case_deb822_without_signed_by() {
  cat > "$apt/sources.list.d/main.sources" << 'EOF'
types: deb
uris: https://mirror.example.org/debian
suites: bookworm
components: main
EOF
  expected='Types: deb-src
URIs: https://mirror.example.org/debian
Suites: bookworm
Components: main'
}

# A key given inline keeps every line of its block, the "." lines too.
case_deb822_with_an_inline_key() {
  cat > "$apt/sources.list.d/inline.sources" << 'EOF'
Types: deb
URIs: mirror+file:///etc/apt/mirrors/debian.list
Suites: bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 bWFkZSB1cCBmb3IgdGhlIHRlc3Q=
 -----END PGP PUBLIC KEY BLOCK-----
EOF
  expected='Types: deb-src
URIs: mirror+file:///etc/apt/mirrors/debian.list
Suites: bookworm
Components: main
Signed-By: 
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 bWFkZSB1cCBmb3IgdGhlIHRlc3Q=
 -----END PGP PUBLIC KEY BLOCK-----'
}

# One-line entries: the release's line gives URI, components and key; the
# updates line of the same URI joins the suites; security is elsewhere.
case_one_line_with_signed_by() {
  cat > "$apt/sources.list" << 'EOF'
# deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb [signed-by=/etc/apt/keyrings/site.gpg] http://10.0.0.5/debian/ bookworm main non-free-firmware
deb [signed-by=/etc/apt/keyrings/site.gpg] http://10.0.0.5/debian/ bookworm-updates main non-free-firmware
deb [signed-by=/etc/apt/keyrings/site.gpg] http://10.0.0.5/debian-security/ bookworm-security main
EOF
  expected='Types: deb-src
URIs: http://10.0.0.5/debian/
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By: /etc/apt/keyrings/site.gpg'
}

# Options spaced out, a commented deb-src line (not an entry), a trusted
# local mirror without a key, and a backports line that is not the release
# (nor its updates) and stays out.
case_one_line_spaced_options_in_a_parts_file() {
  cat > "$apt/sources.list.d/local.list" << 'EOF'
deb [ arch=amd64 trusted=yes ] http://apt-proxy.example:3142/debian bookworm-backports main
#deb-src http://apt-proxy.example:3142/debian bookworm main
  deb [ arch=amd64 trusted=yes ] http://apt-proxy.example:3142/debian bookworm main   # the release
EOF
  expected='Types: deb-src
URIs: http://apt-proxy.example:3142/debian
Suites: bookworm
Components: main
Trusted: yes'
}

case_existing_deb822_deb_src() {
  cat > "$apt/sources.list.d/debian.sources" << 'EOF'
Types: deb deb-src
URIs: http://apt-proxy.example:3142/debian
Suites: bookworm
Components: main
EOF
  expected=''
}

case_existing_one_line_deb_src() {
  cat > "$apt/sources.list" << 'EOF'
deb http://apt-proxy.example:3142/debian bookworm main
deb-src [signed-by=/etc/apt/keyrings/site.gpg] http://apt-proxy.example:3142/debian bookworm main
EOF
  expected=''
}

# A deb-src entry of another release or in a file apt skips does not count;
# neither does a stanza switched off.
case_deb_src_elsewhere_does_not_count() {
  cat > "$apt/sources.list.d/debian.sources" << 'EOF'
Types: deb-src
URIs: http://apt-proxy.example:3142/debian
Suites: trixie
Components: main

Types: deb deb-src
URIs: http://old-mirror.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://apt-proxy.example:3142/debian
Suites: bookworm
Components: main
EOF
  printf 'deb-src http://old-mirror.example/debian bookworm main\n' > "$apt/sources.list.d/old.list.disabled"
  printf 'Types: deb-src\nURIs: http://old-mirror.example/debian\nSuites: bookworm\n' \
    > "$apt/sources.list.d/old.sources.save"
  expected='Types: deb-src
URIs: http://apt-proxy.example:3142/debian
Suites: bookworm
Components: main'
}

# The set-up's own earlier entry is replaced, not taken as the machine's.
case_own_earlier_entry_is_ignored() {
  cat > "$apt/sources.list.d/zelk-deb-src.sources" << 'EOF'
Types: deb-src
URIs: http://old-mirror.example/debian
Suites: bookworm
Components: main
EOF
  printf 'deb https://mirror.example.org/debian bookworm main\n' > "$apt/sources.list"
  expected='Types: deb-src
URIs: https://mirror.example.org/debian
Suites: bookworm
Components: main'
}

# Several URIs in one stanza, over continuation lines, all kept.
case_deb822_several_uris() {
  cat > "$apt/sources.list.d/two.sources" << 'EOF'
Types: deb
URIs: http://apt-proxy.example:3142/debian
 https://mirror.example.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  expected='Types: deb-src
URIs: http://apt-proxy.example:3142/debian https://mirror.example.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
}

# Nothing for the release to derive from: a failure, and nothing printed.
case_no_entry_for_the_release() {
  printf 'deb http://apt-proxy.example:3142/debian bookworm-backports main\n' > "$apt/sources.list"
  printf 'Types: deb\nURIs: http://apt-proxy.example:3142/debian\nSuites: bookworm\nEnabled: no\n' \
    > "$apt/sources.list.d/off.sources"
  expected=''
  expected_status=1
}

case_no_sources_at_all() {
  expected=''
  expected_status=1
}

# How apt switches a stanza off: its booleans in any case, as words or as a
# whole number that reads as 0, the field's name in any case, with spaces
# and tabs around it and its value, or the value on the next line.
switched_off=(
  'Enabled: no' 'Enabled: No' 'Enabled: NO'
  'Enabled: false' 'Enabled: False' 'Enabled: FALSE'
  'Enabled: off' 'Enabled: Off' 'Enabled: OFF'
  'Enabled: without' 'Enabled: Without' 'Enabled: WITHOUT'
  'Enabled: disable' 'Enabled: Disable' 'Enabled: DISABLE'
  'Enabled: 0' 'Enabled: 000' 'Enabled: +0' 'Enabled: -0' 'Enabled: 0x0' 'Enabled: 0X00'
  'enabled: false' 'ENABLED: off' 'eNaBlEd: Without'
  $'Enabled:\tdisable\t' 'Enabled :   off   ' $'Enabled\t:no' $'Enabled:\n no'
)
# Everything else leaves it on: apt's words for yes, numbers that are not 0
# (or not whole numbers at all), an empty value and words apt doesn't know.
left_on=(
  'Enabled: yes' 'Enabled: TRUE' 'Enabled: On' 'Enabled: with' 'Enabled: Enable'
  'Enabled: 1' 'Enabled: 01' 'Enabled: 0x1' 'Enabled: -1' 'Enabled: 2'
  'Enabled: 0 0' 'Enabled: 0x' 'Enabled: 08' 'Enabled:' 'Enabled: maybe' 'Enabled: no,' "Enabled: 'no'"
  $'Enabled:\n\tno' $'Enabled: no\n more' 'Disabled: yes'
)

# A deb stanza with the given Enabled line, before another: switched off
# ($2 "off") it is passed by, left on it is the source.
case_deb_stanza_switch() {
  printf 'Types: deb\nURIs: http://first.example/debian\nSuites: bookworm\nComponents: main\n%s\n\n' "$1" \
    > "$apt/sources.list.d/debian.sources"
  printf 'Types: deb\nURIs: http://apt-proxy.example:3142/debian\nSuites: bookworm\nComponents: main\n' \
    >> "$apt/sources.list.d/debian.sources"
  local uri=http://first.example/debian
  [[ "$2" == off ]] && uri=http://apt-proxy.example:3142/debian
  expected="Types: deb-src
URIs: $uri
Suites: bookworm
Components: main"
}

# A deb-src stanza for the release with the given Enabled line: switched
# off ($2 "off") it is not there and the entry is made, left on it is.
case_deb_src_stanza_switch() {
  printf 'Types: deb-src\nURIs: http://apt-proxy.example:3142/debian\nSuites: bookworm\nComponents: main\n%s\n\n' \
    "$1" > "$apt/sources.list.d/debian.sources"
  printf 'Types: deb\nURIs: http://apt-proxy.example:3142/debian\nSuites: bookworm\nComponents: main\n' \
    >> "$apt/sources.list.d/debian.sources"
  expected=''
  [[ "$2" == off ]] && expected='Types: deb-src
URIs: http://apt-proxy.example:3142/debian
Suites: bookworm
Components: main'
}

# Windows line ends read as apt reads them: a switched-off deb-src stanza
# is not there, a switched-off deb stanza is passed by...
case_crlf_line_ends() {
  printf 'Types: deb-src\r\nURIs: http://first.example/debian\r\nSuites: bookworm\r\nEnabled: no\r\n\r\n' \
    > "$apt/sources.list.d/a.sources"
  printf 'Types: deb\r\nURIs: http://first.example/debian\r\nSuites: bookworm\r\nEnabled: off\r\n\r\n' \
    >> "$apt/sources.list.d/a.sources"
  printf 'Types: deb\r\nURIs: http://apt-proxy.example:3142/debian\r\nSuites: bookworm\r\nComponents: main\r\n' \
    >> "$apt/sources.list.d/a.sources"
  expected='Types: deb-src
URIs: http://apt-proxy.example:3142/debian
Suites: bookworm
Components: main'
}

# ...and an enabled deb-src stanza is there.
case_crlf_deb_src_is_there() {
  printf 'Types: deb deb-src\r\nURIs: http://apt-proxy.example:3142/debian\r\nSuites: bookworm\r\n' \
    > "$apt/sources.list.d/a.sources"
  expected=''
}

for name in $(declare -F | awk '$3 ~ /^case_/ && $3 !~ /_switch$/ { sub(/^case_/, "", $3); print $3 }'); do
  run_case "$name"
done

# The switch cases are named by their list and place in it; a failure shows
# the line.
for state in off on; do
  if [[ "$state" == off ]]; then lines=("${switched_off[@]}"); else lines=("${left_on[@]}"); fi
  for i in "${!lines[@]}"; do
    run_case "deb_switched_${state}_$i" case_deb_stanza_switch "${lines[$i]}" "$state"
    run_case "deb_src_switched_${state}_$i" case_deb_src_stanza_switch "${lines[$i]}" "$state"
  done
done

echo "$cases cases, $failures failed"
((cases > 0 && failures == 0))
