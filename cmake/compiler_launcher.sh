#!/bin/sh
# Runs one compile through ccache. A precompiled header's own compile passes `-include` of the very
# header it precompiles, so GCC would read the previous .gch beside it: the new one, and the cache
# key of every file that uses it, would then depend on the build's history, and a fresh clone would
# never hit what the developer's tree compiled. The old .gch goes first.
prev=
for arg in "$@"; do
  if [ "$prev" = -o ]; then
    case $arg in *.gch) rm -f "$arg" ;; esac
  fi
  prev=$arg
done
exec ccache "$@"
