#!/usr/bin/env bash
# Sets up what the project needs, builds it, makes the demo host database on first use and shows
# its companies and invoices.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${KAVRO_BUILD_DIR:-$root/build}"
kavro_sql="$build/bin/kavro-sql"

demo_dir="${KAVRO_DEMO_DIR:-$HOME/.local/share/kavro/demo}"
demo_dir="${demo_dir%/}"
# Generated credentials live beside the demo folder, readable by the owner alone (like ~/.pgpass).
credentials="$demo_dir.credentials"
settings=(KAVRO_DB_USER KAVRO_DB_PASSWORD KAVRO_ROLE_PASSWORD KAVRO_ADMIN_USER KAVRO_ADMIN_PASSWORD)

# random_text LENGTH CHARACTERS: random characters from the kernel's generator.
random_text() {
  local text=""
  while ((${#text} < $1)); do
    text+=$(head -c 1024 /dev/urandom | LC_ALL=C tr -dc "$2")
  done
  printf '%s' "${text:0:$1}"
}

load_credentials() {
  if [[ $(stat -c '%a' "$credentials") != 600 ]]; then
    echo "run.sh: $credentials must be readable by its owner alone (chmod 600 it)" >&2
    exit 1
  fi
  local name value
  while IFS='=' read -r name value; do
    case "$name" in
      KAVRO_DB_USER | KAVRO_DB_PASSWORD | KAVRO_ROLE_PASSWORD | KAVRO_ADMIN_USER | KAVRO_ADMIN_PASSWORD)
        # A setting given in the environment wins over the file.
        if [[ -z "${!name:-}" ]]; then
          printf -v "$name" '%s' "$value"
        fi
        ;;
    esac
  done <"$credentials"
}

save_generated_credentials() {
  local generated=() name
  for name in "${settings[@]}"; do
    if [[ -z "${!name:-}" ]]; then
      case "$name" in
        KAVRO_DB_USER) KAVRO_DB_USER="demo_$(random_text 6 'a-z0-9')" ;;
        KAVRO_DB_PASSWORD) KAVRO_DB_PASSWORD=$(random_text 24 'A-Za-z0-9') ;;
        KAVRO_ROLE_PASSWORD) KAVRO_ROLE_PASSWORD=$(random_text 29 'A-Z0-9') ;;
        KAVRO_ADMIN_USER) KAVRO_ADMIN_USER="admin_$(random_text 6 'a-z0-9')" ;;
        KAVRO_ADMIN_PASSWORD) KAVRO_ADMIN_PASSWORD=$(random_text 24 'A-Za-z0-9') ;;
      esac
      generated+=("$name")
    fi
  done
  if ((${#generated[@]})); then
    mkdir -p "$(dirname "$credentials")"
    # Appended: a file of an earlier run keeps the settings it already holds.
    (
      umask 077
      for name in "${generated[@]}"; do
        printf '%s=%s\n' "$name" "${!name}"
      done >>"$credentials"
    )
    chmod 600 "$credentials"
    echo "Generated credentials for the demo database: $credentials"
  fi
}

if [[ -f "$credentials" ]]; then
  load_credentials
fi
save_generated_credentials
# The administrator's account is only for making the database; the programs run as the user.
export KAVRO_DB_USER KAVRO_DB_PASSWORD KAVRO_ROLE_PASSWORD

# A demo database made by an older engine (its format version is below this engine's) is moved
# aside, never deleted, and a new one made in its place; one of a newer engine is left alone.
if [[ -f "$demo_dir/main.db" ]]; then
  probe=$("$kavro_sql" --db "$demo_dir" "select 1 from dual" 2>&1 >/dev/null) || true
  version_pattern='ORA-00201: .* format version ([0-9]+), incompatible with .* format version ([0-9]+)'
  if [[ $probe =~ $version_pattern ]] && ((BASH_REMATCH[1] < BASH_REMATCH[2])); then
    kept="$demo_dir.format-${BASH_REMATCH[1]}"
    n=1
    while [[ -e $kept ]]; do
      kept="$demo_dir.format-${BASH_REMATCH[1]}-$((n++))"
    done
    mv "$demo_dir" "$kept"
    echo "The demo database in $demo_dir was made by an older version of the engine" \
      "(format ${BASH_REMATCH[1]}, this one reads ${BASH_REMATCH[2]}); it is kept in $kept" \
      "and a new one is made."
  fi
fi

if [[ ! -f "$demo_dir/main.db" ]]; then
  echo "Creating the demo database in $demo_dir"
  mkdir -p "$(dirname "$demo_dir")"
  KAVRO_ADMIN_USER="$KAVRO_ADMIN_USER" KAVRO_ADMIN_PASSWORD="$KAVRO_ADMIN_PASSWORD" \
    "$kavro_sql" --db "$demo_dir" --create-demo
fi

echo "Demo database: $demo_dir (user $KAVRO_DB_USER)"
echo
echo "Companies:"
if ! "$kavro_sql" --db "$demo_dir" \
  "select codigo_empresa, razao_social from kavro_fis.empresa order by codigo_empresa"; then
  # The database is never the thing to throw away: it may be busy or hold someone's work.
  echo "run.sh: could not read the demo database in $demo_dir (the error above says why)." \
    "ORA-00054: another program is writing to it; run ./run.sh again when it is done." \
    "ORA-01017: the credentials of the environment or of $credentials are not its account's;" \
    "set KAVRO_DB_USER and KAVRO_DB_PASSWORD to that account, or set KAVRO_DEMO_DIR to a new" \
    "folder to make a fresh demo database there." \
    "ORA-28000: ten failed logons locked the account; its administrator (KAVRO_ADMIN_USER in" \
    "$credentials) unlocks it with: ALTER USER <user> ACCOUNT UNLOCK." \
    "ORA-00201: the demo database was made by an earlier version of the engine; set" \
    "KAVRO_DEMO_DIR to a new folder to make a fresh demo database there." >&2
  exit 1
fi
echo
echo "Invoices:"
"$kavro_sql" --db "$demo_dir" \
  "select o.codigo_empresa empresa, i.numero_invoice invoice, o.descricao contrato,
          i.nome_navio navio, to_char(i.data_expectativa_saida, 'DD/MM/YYYY') etd,
          (select count(*) from kavro_ven.container c where c.id_invoice = i.id_invoice) containers
     from kavro_ven.invoice i, kavro_ven.ordem_venda o
    where o.id_ordem_venda = i.id_ordem_venda
    order by o.codigo_empresa, i.numero_invoice"

echo
kavro_host="$build/bin/kavro-host"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display here (DISPLAY is not set), so the host window cannot open. On a desktop," \
    "./run.sh opens it; to start it without a screen use QT_QPA_PLATFORM=offscreen ./run.sh."
  echo
  echo "Without a screen, the report of an invoice is written to a PDF file by:"
  echo "  KAVRO_DB_USER=... KAVRO_DB_PASSWORD=... $kavro_host --db $demo_dir" \
    "--company ${KAVRO_COMPANY:-1} --invoice 1001/2024 --pdf shipping-details.pdf"
  echo "(the demo's user and password are in $credentials)"
  exit 0
fi
echo "Starting the host program with the Shipping Details plug-in (menu Relatórios)."
exec "$kavro_host" --db "$demo_dir" --language "${KAVRO_LANGUAGE:-1}" --company "${KAVRO_COMPANY:-1}"
