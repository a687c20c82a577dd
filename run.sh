#!/usr/bin/env bash
# Sets up what the project needs, builds it and makes the demo host database on first use; then
# opens the host window on a desktop, or writes the Shipping Details report of an invoice to a PDF
# file without a screen or when asked (--invoice).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build="${KAVRO_BUILD_DIR:-$root/build}"
kavro_sql="$build/bin/kavro-sql"
kavro_host="$build/bin/kavro-host"

demo_dir="${KAVRO_DEMO_DIR:-$HOME/.local/share/kavro/demo}"
demo_dir="${demo_dir%/}"
# Generated credentials live beside the demo folder, readable by the owner alone (like ~/.pgpass).
credentials="$demo_dir.credentials"
# The demo database: that folder, or an existing database of a PostgreSQL server.
database="$demo_dir"
demo_db="${KAVRO_DEMO_DB:-}"
if [[ -n $demo_db ]]; then
  if [[ $demo_db != postgresql://* && $demo_db != postgres://* ]]; then
    echo "run.sh: KAVRO_DEMO_DB is a PostgreSQL URI postgresql://[host[:port]]/[dbname], not" \
      "'$demo_db'; a demo in a folder is KAVRO_DEMO_DIR" >&2
    exit 2
  fi
  database="$demo_db"
  # One credentials file per server database, named after its address.
  credentials="$HOME/.local/share/kavro/server-$(printf '%s' "$demo_db" | tr -c 'A-Za-z0-9.-' '_').credentials"
fi

usage() {
  cat <<EOF
usage: ./run.sh            on a desktop: the host window on the demo database; without a
                           display: the report of invoice 1001/2024 of company \$KAVRO_COMPANY
                           (default 1) written to shipping-details.pdf in the current folder
       ./run.sh --company N --invoice NUMBER [--pdf FILE]
                           the report of any invoice of the demo database written to FILE
                           (default shipping-details.pdf), with or without a display
       ./run.sh --company N --invoice NUMBER --xlsx FILE
                           the report's data (sheet "Relatório", one row per line) written to
                           the spreadsheet FILE, with or without a display
       ./run.sh --gallery [DIALOG]
                           on a desktop: the lookup dialogs (or only DIALOG, e.g.
                           F_PesquisaGlobal5Report) over the demo database, one after another;
                           prints what each returned (kavro-gallery --help lists them)
       ./run.sh --help

Installs missing Debian packages and builds first; makes the demo database on first use.
Exit status: 0 done; 1 the report was refused (invoice number empty or not found, an invoice
without data, a company the user may not see; the reason on standard error) or a step failed;
2 a bad command line.

Settings read from the environment:
  KAVRO_DEMO_DIR      the demo database's folder (now $demo_dir)
  KAVRO_DEMO_DB       instead of the folder, an existing database of a PostgreSQL server:
                      postgresql://[host[:port]]/[dbname] (no user or password in it); the demo
                      is made there on first use by KAVRO_ADMIN_USER, a server account (as the
                      server names it) that may create roles and schemas, with its password
                      KAVRO_ADMIN_PASSWORD; both must be set, they are never generated
  KAVRO_LANGUAGE      the host's language: 1 Portuguese (default), 2 Spanish, 3 English
  KAVRO_COMPANY       the session's company, and the report's without --company (default 1)
  KAVRO_DB_USER, KAVRO_DB_PASSWORD, KAVRO_ROLE_PASSWORD, KAVRO_ADMIN_USER, KAVRO_ADMIN_PASSWORD
                      the demo database's credentials; those not set are generated on first
                      use and kept in $credentials
                      (mode 0600, the demo folder's name plus .credentials); never printed
  KAVRO_BUILD_DIR     the build folder (default: build/ beside this script)
  KAVRO_SKIP_BUILD=1  use the programs already built there: no package check, no build
EOF
}

company="${KAVRO_COMPANY:-1}"
invoice=""
pdf=""
xlsx=""
gallery=""
gallery_dialog=""
while (($#)); do
  case "$1" in
    -h | --help)
      usage
      exit 0
      ;;
    --company | --invoice | --pdf | --xlsx)
      if (($# < 2)); then
        echo "run.sh: $1 needs a value (./run.sh --help tells the uses)" >&2
        exit 2
      fi
      case "$1" in
        --company) company="$2" ;;
        --invoice) invoice="$2" ;;
        --pdf) pdf="$2" ;;
        --xlsx) xlsx="$2" ;;
      esac
      shift 2
      ;;
    --gallery)
      gallery=1
      shift
      if (($#)) && [[ $1 != -* ]]; then
        gallery_dialog="$1"
        shift
      fi
      ;;
    *)
      echo "run.sh: unexpected argument '$1' (./run.sh --help tells the uses)" >&2
      exit 2
      ;;
  esac
done
if [[ ! $company =~ ^[0-9]+$ ]]; then
  echo "run.sh: the company is a number, not '$company'" >&2
  exit 2
fi
if [[ -n $pdf && -z $invoice ]]; then
  echo "run.sh: --pdf goes with --invoice NUMBER" >&2
  exit 2
fi
if [[ -n $xlsx && -z $invoice ]]; then
  echo "run.sh: --xlsx goes with --invoice NUMBER" >&2
  exit 2
fi
if [[ -n $pdf && -n $xlsx ]]; then
  echo "run.sh: give --pdf FILE or --xlsx FILE, not both" >&2
  exit 2
fi

if [[ ${KAVRO_SKIP_BUILD:-} == 1 ]]; then
  for program in "$kavro_sql" "$kavro_host"; do
    if [[ ! -x $program ]]; then
      echo "run.sh: KAVRO_SKIP_BUILD is 1, but $program is not built" >&2
      exit 1
    fi
  done
else
  "$root/scripts/install-deps.sh"
  "$root/scripts/build.sh"
fi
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
  if [[ -n $demo_db && (-z ${KAVRO_ADMIN_USER:-} || -z ${KAVRO_ADMIN_PASSWORD:-}) ]]; then
    echo "run.sh: KAVRO_DEMO_DB names a server database: set KAVRO_ADMIN_USER and" \
      "KAVRO_ADMIN_PASSWORD to a server account that may create roles and schemas" \
      "(the demo is made with it on first use)" >&2
    exit 1
  fi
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
if [[ -z $demo_db && -f "$demo_dir/main.db" ]]; then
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

# server_holds_demo: whether the server database already holds the demo, asked as the server's
# account; 1 when it does not, and the reason on standard error when it cannot be asked.
server_holds_demo() {
  local probe status=0
  probe=$(KAVRO_DB_USER="\"$KAVRO_ADMIN_USER\"" KAVRO_DB_PASSWORD="$KAVRO_ADMIN_PASSWORD" \
    "$kavro_sql" --db "$demo_db" "select 1 from kavro.permissao_empresa where 1 = 0" 2>&1) ||
    status=$?
  if ((status == 0)); then
    return 0
  fi
  if [[ $probe == *ORA-00942* || $probe == *"is not a database of this engine"* ]]; then
    return 1
  fi
  echo "run.sh: cannot reach the demo database $demo_db: $probe" >&2
  exit 1
}

if [[ -n $demo_db ]]; then
  if ! server_holds_demo; then
    echo "Creating the demo database in $demo_db"
    KAVRO_ADMIN_USER="$KAVRO_ADMIN_USER" KAVRO_ADMIN_PASSWORD="$KAVRO_ADMIN_PASSWORD" \
      "$kavro_sql" --db "$demo_db" --create-demo
  fi
elif [[ ! -f "$demo_dir/main.db" ]]; then
  echo "Creating the demo database in $demo_dir"
  mkdir -p "$(dirname "$demo_dir")"
  KAVRO_ADMIN_USER="$KAVRO_ADMIN_USER" KAVRO_ADMIN_PASSWORD="$KAVRO_ADMIN_PASSWORD" \
    "$kavro_sql" --db "$demo_dir" --create-demo
fi

if [[ -n $gallery ]]; then
  exec "$build/bin/kavro-gallery" --db "$database" ${gallery_dialog:+"$gallery_dialog"}
fi

# write_report COMPANY INVOICE FILE: the host writes the report without a window; its refusals
# (on standard error) and its exit status are passed on as they are.
write_report() {
  local status=0 pages
  "$kavro_host" --db "$database" --language "${KAVRO_LANGUAGE:-1}" --company "$1" \
    --invoice "$2" --pdf "$3" || status=$?
  if ((status != 0)); then
    exit "$status"
  fi
  pages=$(pdfinfo "$3" 2>/dev/null | sed -n 's/^Pages: *//p')
  if [[ $pages == 1 ]]; then
    pages="1 page"
  else
    pages="${pages:-?} pages"
  fi
  echo "The Shipping Details report of invoice $2 of company $1 is in $(realpath "$3") ($pages)."
}

# write_spreadsheet COMPANY INVOICE FILE: the host writes the report's data to a spreadsheet;
# refusals and exit status passed on as they are.
write_spreadsheet() {
  local status=0
  "$kavro_host" --db "$database" --language "${KAVRO_LANGUAGE:-1}" --company "$1" \
    --invoice "$2" --xlsx "$3" || status=$?
  if ((status != 0)); then
    exit "$status"
  fi
  echo "The data of the Shipping Details report of invoice $2 of company $1 is in $(realpath "$3")."
}

if [[ -n $invoice && -n $xlsx ]]; then
  write_spreadsheet "$company" "$invoice" "$xlsx"
  exit 0
fi
if [[ -n $invoice ]]; then
  write_report "$company" "$invoice" "${pdf:-shipping-details.pdf}"
  exit 0
fi

# The demo database's companies and invoices, to choose from.
list_demo_database() {
  echo "Demo database: $database (user $KAVRO_DB_USER)"
  echo
  echo "Companies:"
  if ! "$kavro_sql" --db "$database" \
    "select codigo_empresa, razao_social from kavro_fis.empresa order by codigo_empresa"; then
    # The database is never the thing to throw away: it may be busy or hold someone's work.
    echo "run.sh: could not read the demo database $database (the error above says why)." \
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
  "$kavro_sql" --db "$database" \
    "select o.codigo_empresa empresa, i.numero_invoice invoice, o.descricao contrato,
            i.nome_navio navio, to_char(i.data_expectativa_saida, 'DD/MM/YYYY') etd,
            (select count(*) from kavro_ven.container c where c.id_invoice = i.id_invoice) containers
       from kavro_ven.invoice i, kavro_ven.ordem_venda o
      where o.id_ordem_venda = i.id_ordem_venda
      order by o.codigo_empresa, i.numero_invoice"
}

list_demo_database
echo
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display here (DISPLAY is not set), so the host window cannot open; on a desktop" \
    "./run.sh opens it. The report of invoice 1001/2024 is written instead" \
    "(./run.sh --help tells how to choose another)."
  write_report "$company" 1001/2024 shipping-details.pdf
  exit 0
fi
echo "Starting the host program with the Shipping Details plug-in (menu Relatórios)."
exec "$kavro_host" --db "$database" --language "${KAVRO_LANGUAGE:-1}" --company "$company"
