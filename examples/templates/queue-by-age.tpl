Mail waiting at @MAINAKA on @DAYOFWEEK @DATE
@IF(@QUEUE,>,0)
Node                   Since       Waiting      Size   Flavour
@QUEUEBEGIN
@NODE(L,20) @FROMDAY @CDAYTIME(7,!) @MSIZE(R,NAF,.,K,8)K @PFLAGS
@END
'!' marks mail older than 7 days.
@END
