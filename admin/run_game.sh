#!/bin/sh
# Started by the administration program in the installation folder, with its flags.
exec ./TessalineGame "$@"
