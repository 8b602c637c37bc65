# bash completion for dyx-tui
_dyx_tui() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} before=""
  ((COMP_CWORD >= 2)) && before=${COMP_WORDS[COMP_CWORD-2]}
  # bash splits "--config=file" at the "=" into three words.
  if [[ $cur == = && ($prev == --config || $prev == --log-file) ]]; then
    cur=""
  elif [[ $prev == = && ($before == --config || $before == --log-file) ]]; then
    :
  elif [[ $prev != --config && $prev != --log-file ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--config --log-file --help --version -h' -- "$cur")
    return
  fi
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _dyx_tui dyx-tui
