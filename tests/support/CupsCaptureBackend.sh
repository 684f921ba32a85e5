#!/bin/sh
# CUPS backend for tests: stores each job in the folder named by its device URI
# (capture:/some/folder) as <job>.data plus <job>.job, written last, holding
# printer, copies, title and options, one "key=value" a line.
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Job capture for tests"'
  exit 0
fi
dir=${DEVICE_URI#capture:}
job=$1
if [ $# -ge 6 ]; then
  cat "$6" >"$dir/$job.data" || exit 1
else
  cat >"$dir/$job.data" || exit 1
fi
{
  echo "printer=$PRINTER"
  echo "copies=$4"
  echo "title=$3"
  echo "options=$5"
} >"$dir/$job.tmp" && mv "$dir/$job.tmp" "$dir/$job.job"
