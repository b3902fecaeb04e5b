#!/bin/sh
# Installs the update lying beside this script (its archive verified by the administration
# program) into ~/Tessaline_deploy, keeping the account, the game progress, the recordings and the
# logs. Started without an argument it opens a terminal that runs it again with "install". Each
# step must succeed; until the last one the old installation stays as it was.
DIR=$(cd "$(dirname "$0")" && pwd) || exit 1
SCRIPT="$DIR/install_linux.sh"
if [ "${1:-}" != install ]; then
  exec gnome-terminal --working-directory="$HOME" -- /bin/sh "$SCRIPT" install
fi

TARGET="$HOME/Tessaline_deploy"
UNPACKED="$DIR/unpacked"
NEW="$HOME/.Tessaline_deploy.new.$$"
OLD="$HOME/.Tessaline_deploy.old.$$"

# The terminal closes with the script: the last words wait for Enter.
pause() {
  echo "Press Enter to close this window."
  read -r _ || true
}
fail() {
  echo "$1"
  echo "The update was not installed; the installed version is unchanged."
  rm -rf "$NEW"
  rm -rf "$DIR"
  pause
  exit 1
}

unzip -o -q "$DIR/TessalineSetup.zip" -d "$UNPACKED" || fail "The archive cannot be unpacked."
[ -d "$UNPACKED/Tessaline_deploy" ] || fail "The archive holds no Tessaline_deploy."
cp -R "$UNPACKED/Tessaline_deploy" "$NEW" || fail "The new version cannot be copied into $HOME."

# The kept items replace those of the new version, whole, never nested in them.
for item in 1.bin config.cfg progress.dat Saved logs; do
  if [ -e "$TARGET/$item" ]; then
    rm -rf "$NEW/$item" || fail "$item of the new version cannot be replaced."
    cp -Rp "$TARGET/$item" "$NEW/$item" || fail "$item cannot be kept."
  fi
done

if [ -e "$TARGET" ]; then
  mv "$TARGET" "$OLD" || fail "The old installation cannot be set aside."
fi
if ! mv "$NEW" "$TARGET"; then
  [ -e "$OLD" ] && mv "$OLD" "$TARGET"
  fail "The new installation cannot be put in place."
fi
rm -rf "$OLD"
chmod -Rf u+x "$TARGET"
rm -rf "$DIR"
echo Finished!
pause
