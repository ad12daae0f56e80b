# The program folders of a checkout and the user's settings folder, for scripts/start-demo,
# scripts/backup and scripts/restore (sourced, with qenta_root set to the checkout).
#
#   sample/  the sample shop's client (scripts/run without a host): the sample's journal rows,
#            its SMS code and dish pictures stay here.
#   shop/    a shop's client (scripts/run HOST): nothing of the sample comes into it.
#   demo/    where earlier versions kept both. One that holds a shop's data stays that shop's
#            folder, as it is, while there is no shop/; one of the sample's alone is left alone.

qenta_sample_folder() { echo "$qenta_root/sample"; }

# The shop's folder: shop/ when it is there, else demo/ when it holds a shop's data, else shop/.
qenta_shop_folder() {
  if [ ! -e "$qenta_root/shop" ] && qenta_holds_shop "$qenta_root/demo"; then
    echo "$qenta_root/demo"
  else
    echo "$qenta_root/shop"
  fi
}

# The hosts the day logs of folder $1 name for a sign-in, one a line.
qenta_signed_in_hosts() {
  local log
  for log in "$1"/[0-9][0-9][0-9][0-9][0-9][0-9]_WinHttp*.log; do
    [ -f "$log" ] && [ -r "$log" ] || continue
    sed -n 's|.*logins() \.\.\. https\{0,1\}://\([^/?]*\).*|\1|p' "$log"
  done | sort -u
}

qenta_is_sample_host() { [[ "$1" =~ ^127\.0\.0\.1:[0-9]+$ ]]; }

# Whether Qenta.ini in folder $1 holds anything but the lines the sample's start writes
# ([Service] Host=127.0.0.1:port, [Messaging] SmsCode=7304): another host, a [PatchServer] or
# any other section, another SMS code. Section and key names ignoring case, as the program reads
# them.
qenta_ini_is_a_shops() {
  local ini="$1/Qenta.ini"
  [ -e "$ini" ] || return 1
  [ -r "$ini" ] || return 0
  local line section="" key value
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    line="${line#"${line%%[![:space:]]*}"}"
    line="${line%"${line##*[![:space:]]}"}"
    case "$line" in
      "" | ";"* | "#"*) continue ;;
      "["*"]")
        section=${line#[}
        section=${section%]}
        section=${section,,}
        [ "$section" = service ] || [ "$section" = messaging ] || return 0
        continue
        ;;
    esac
    key=${line%%=*}
    key=${key%"${key##*[![:space:]]}"}
    value=${line#*=}
    value="${value#"${value%%[![:space:]]*}"}"
    case "$section/${key,,}" in
      service/host) qenta_is_sample_host "$value" || return 0 ;;
      messaging/smscode) [ "$value" = 7304 ] || return 0 ;;
      *) return 0 ;;
    esac
  done <"$ini"
  return 1
}

# Whether folder $1 holds a shop's data: Qenta.ini holding more than the sample's lines; a sign-in
# to a host other than the sample's in its day logs; the record of an upgrade (the sample has no
# patch server); or journal rows, or bookings not yet written into the journal, unless its day
# logs show sign-ins to the sample alone (rows that cannot be told the sample's count as a shop's).
qenta_holds_shop() {
  local dir=$1 host hosts sample_only=0 rows
  [ -d "$dir" ] || return 1
  qenta_ini_is_a_shops "$dir" && return 0
  [ -e "$dir/Patch.ini" ] || [ -e "$dir/ForceUpgrade.ini" ] && return 0
  hosts=$(qenta_signed_in_hosts "$dir")
  if [ -n "$hosts" ]; then
    sample_only=1
    while IFS= read -r host; do
      qenta_is_sample_host "$host" || return 0
    done <<<"$hosts"
  fi
  [ "$sample_only" = 1 ] && return 1
  local f
  for f in "$dir"/mvkMaster.pending "$dir"/mvkMaster.unwritten "$dir"/mvkMaster.booking.*; do
    [ -e "$f" ] && return 0
  done
  if [ -e "$dir/mvkMaster.mdb" ]; then
    rows=$(sqlite3 -readonly "$dir/mvkMaster.mdb" 'SELECT count(*) FROM 적립사용' 2>/dev/null) || return 0
    [ "$rows" = 0 ] || return 0
  fi
  return 1
}

# The home the system records for user $1.
qenta_home_of() { getent passwd "$1" | cut -d: -f6; }

# The user's settings folder, as the program finds it: $XDG_CONFIG_HOME, else $HOME/.config (a
# value that is not an absolute path counts for nothing, and so does a HOME of /), else the
# recorded home's .config. With a user named ($1, for root working for another user), that user's
# recorded home's .config.
qenta_settings_folder() {
  local home
  if [ -n "${1:-}" ] && [ "$1" != "$(id -un)" ]; then
    home=$(qenta_home_of "$1")
    [ -n "$home" ] || return 1
    echo "${home%/}/.config"
    return
  fi
  if [[ "${XDG_CONFIG_HOME:-}" == /* ]]; then
    echo "$XDG_CONFIG_HOME"
    return
  fi
  home=${HOME:-}
  [[ "$home" == /* ]] && [[ "$home" =~ [^/] ]] || home=$(qenta_home_of "$(id -un)")
  echo "${home%/}/.config"
}

# Whether a copy of the program runs for user $2 whose settings folder is $1: it holds the lock
# there, or, where that folder could not be its own (a start whose HOME was another user's), in
# the settings folder of the user's recorded home.
qenta_running() {
  local lock home locks=("$1/Qenta/qenta.lock")
  home=$(qenta_home_of "$2")
  [ -z "$home" ] || locks+=("${home%/}/.config/Qenta/qenta.lock")
  for lock in "${locks[@]}"; do
    [ -f "$lock" ] || continue
    flock -n "$lock" true 2>/dev/null || return 0
  done
  return 1
}
