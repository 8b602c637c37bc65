complete -c dyx-tui -f
complete -c dyx-tui -l config -r -F -d 'Read the menu configuration from this file'
complete -c dyx-tui -l log-file -r -F -d 'Append a debug log to this file'
complete -c dyx-tui -s h -l help -d 'Print a short help and exit'
complete -c dyx-tui -l version -d 'Print the version and exit'
