#!/bin/sh
# Runs one compile (the command line follows) and keeps the compiler's own list
# of the files it read, its dependency file (-MF), beside the object as
# OBJECT.includes: the build tool deletes the original once it has read it,
# and the floors' reach check reads the copy before the library is archived.
"$@" || exit $?
depfile=
object=
previous=
for argument in "$@"; do
    case $previous in
        -MF) depfile=$argument ;;
        -o) object=$argument ;;
    esac
    previous=$argument
done
if [ -z "$depfile" ] || [ -z "$object" ]; then
    echo "keepincludes.sh: the compile names no dependency file (-MF) or object (-o)" >&2
    exit 1
fi
cp -f "$depfile" "$object.includes"
