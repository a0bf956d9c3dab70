Drive space of @MAINAKA, @DATE @TIME
Drive  Label       FS          Size MB      Free MB    Free
@DRVINFOBEGIN(*)
  @DLETTER:  @DLABEL @DFS @DSIZE(R,.,M,12) @DFREE(R,.,M,12) @DPERCENT
@END
