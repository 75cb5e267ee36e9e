#!/usr/bin/env bash
# Prints the deb-src entry (deb822 format) that lets `apt-get source` fetch
# the release's source packages from wherever this machine already gets its
# binary packages: the URIs (a mirror, a proxy), suites, components and
# signing key of its enabled deb entry for the release. Prints nothing when
# an enabled deb-src entry for the release is there already.
#
#   deb-src-entry.sh [APT_DIR [CODENAME]]
#
# APT_DIR defaults to /etc/apt, CODENAME to the running release's. Both the
# one-line sources.list format and deb822 .sources files are read; files apt
# itself skips (other extensions, such as a disabled file) are skipped too,
# and so is zelk-deb-src.sources, the file this entry is written to.
# Exit status 1, with a message, when there is no enabled deb entry for the
# release to take the entry from.
set -euo pipefail

apt_dir="${1:-/etc/apt}"
codename="${2:-}"
if [[ -z "$codename" ]]; then
  # shellcheck source=/dev/null
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
fi
if [[ -z "$codename" ]]; then
  echo "deb-src-entry: the release's codename is unknown" >&2
  exit 1
fi

own_file="zelk-deb-src.sources"

# The files apt reads, in its order: sources.list, then the parts folder's
# *.list and *.sources in name order (apt ignores names with other characters).
files=()
[[ -f "$apt_dir/sources.list" ]] && files+=("$apt_dir/sources.list")
LC_COLLATE=C
for path in "$apt_dir"/sources.list.d/*; do
  name="${path##*/}"
  [[ "$name" == "$own_file" ]] && continue
  [[ "$name" =~ ^[A-Za-z0-9_.-]+\.(list|sources)$ ]] || continue
  [[ -f "$path" ]] && files+=("$path")
done

# Every enabled entry becomes one line: types, URIs, suites, components,
# Signed-By and Trusted, separated by \x1e (empty ones too). A Signed-By
# that holds a key block keeps its lines, joined by \x1f.
entries() {
  local file
  for file in "${files[@]}"; do
    case "$file" in
      *.sources) awk "$deb822_program" "$file" ;;
      *) awk "$one_line_program" "$file" ;;
    esac
  done
}

read -r -d '' deb822_program <<'AWK' || true
# apt's StringToBool: the words, in any case, or a whole number strtol reads
# as 0 (octal and hex spellings and a sign included). Anything else, an empty
# value too, leaves the stanza enabled, as it does for apt.
function disabled(value,   v) {
  v = tolower(value)
  return v == "no" || v == "false" || v == "without" || v == "off" || v == "disable" ||
         v ~ /^[+-]?0+$/ || v ~ /^[+-]?0x0+$/
}
function flush() {
  if (types != "" && ! disabled(enabled))
    printf "%s\036%s\036%s\036%s\036%s\036%s\n", types, uris, suites, comps, signedby, trusted
  types = uris = suites = comps = signedby = trusted = ""; enabled = "yes"; field = ""
}
function squash(s) { gsub(/[ \t]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s); return s }
BEGIN { enabled = "yes" }
{ sub(/\r$/, "") }
/^[ \t]*$/ { flush(); next }
/^#/ { next }
/^[ \t]/ {
  # A continuation line: key blocks keep theirs, lists just go on.
  if (field == "signed-by") signedby = signedby "\037" $0
  else if (field == "uris") uris = squash(uris " " $0)
  else if (field == "suites") suites = squash(suites " " $0)
  else if (field == "components") comps = squash(comps " " $0)
  else if (field == "types") types = squash(types " " $0)
  # apt starts an empty value on a space-led next line; any other value
  # that runs over lines is no boolean.
  else if (field == "enabled") enabled = (enabled == "" && /^ /) ? squash($0) : "(several lines)"
  next
}
{
  colon = index($0, ":")
  if (colon == 0) { field = ""; next }
  field = tolower(squash(substr($0, 1, colon - 1)))
  value = squash(substr($0, colon + 1))
  if (field == "types") types = value
  else if (field == "uris") uris = value
  else if (field == "suites") suites = value
  else if (field == "components") comps = value
  else if (field == "signed-by") signedby = value
  else if (field == "trusted") trusted = value
  else if (field == "enabled") enabled = value
}
END { flush() }
AWK

read -r -d '' one_line_program <<'AWK' || true
{
  line = $0
  sub(/#.*/, "", line)
  n = split(line, word, /[ \t]+/)
  i = 1
  if (word[i] == "") i++
  type = word[i++]
  if (type != "deb" && type != "deb-src") next
  signedby = trusted = ""
  # Options: "[ key=value ... ]", "[key=value]" and anything between.
  if (substr(word[i], 1, 1) == "[") {
    options = ""
    while (i <= n) {
      options = options " " word[i]
      if (word[i++] ~ /\]$/) break
    }
    gsub(/[\[\]]/, " ", options)
    m = split(options, option, /[ \t]+/)
    for (k = 1; k <= m; k++) {
      if (tolower(option[k]) ~ /^signed-by=/) signedby = substr(option[k], 11)
      else if (tolower(option[k]) ~ /^trusted=/) trusted = substr(option[k], 9)
    }
  }
  uri = word[i++]
  suite = word[i++]
  comps = ""
  for (; i <= n; i++) if (word[i] != "") comps = comps (comps == "" ? "" : " ") word[i]
  if (uri != "" && suite != "")
    printf "%s\036%s\036%s\036%s\036%s\036%s\n", type, uri, suite, comps, signedby, trusted
}
AWK

has_word() { [[ " $1 " == *" $2 "* ]]; }

records="$(entries)"

# A deb-src entry for the release is all apt-get source needs.
while IFS=$'\x1e' read -r types uris suites comps signedby trusted; do
  if has_word "$types" deb-src && has_word "$suites" "$codename"; then
    exit 0
  fi
done <<< "$records"

# The first enabled deb entry for the release is where the sources come from.
found=0
while IFS=$'\x1e' read -r types uris suites comps signedby trusted; do
  if has_word "$types" deb && has_word "$suites" "$codename"; then
    found=1
    break
  fi
done <<< "$records"

if ((! found)); then
  echo "deb-src-entry: no enabled deb entry for $codename in $apt_dir" >&2
  exit 1
fi

# A one-line entry names one suite; the release's updates from the same URI
# come along, as they would in the stanza of a deb822 file.
if [[ "$suites" != *" "* ]]; then
  while IFS=$'\x1e' read -r other_types other_uris other_suites _; do
    if [[ "$other_types" == deb && "$other_uris" == "$uris" && "$other_suites" == "$codename-updates" ]]; then
      suites="$suites $other_suites"
      break
    fi
  done <<< "$records"
fi

printf 'Types: deb-src\nURIs: %s\nSuites: %s\n' "$uris" "$suites"
[[ -n "$comps" ]] && printf 'Components: %s\n' "$comps"
[[ -n "$signedby" ]] && printf 'Signed-By: %s\n' "${signedby//$'\x1f'/$'\n'}"
[[ -n "$trusted" ]] && printf 'Trusted: %s\n' "$trusted"
exit 0
