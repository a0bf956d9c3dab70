<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Outbound of @MAINAKA</title>
<style>
body{font-family:sans-serif;margin:2em;color:#222;background:#fff}
h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.5em}
table{border-collapse:collapse}
th,td{padding:.3em .8em;border-bottom:1px solid #ddd;text-align:right}
th{background:#eef2f6}
.l{text-align:left}
tfoot td{font-weight:bold;border-top:2px solid #889}
tr.X td{background:#fde0e0}
tr.X td.age{color:#a00;font-weight:bold}
p.note{color:#555;font-size:.9em}
</style>
</head>
<body>
<h1>Outbound of @MAINAKA</h1>
<p>@DAYOFWEEK, @DATE, @TIME</p>
@IF(@QUEUE,=,0)
<p>The outbound is empty.</p>
@END
@IF(@QUEUE,>,0)
<table>
<thead><tr><th class="l">Node</th><th>NetMail</th><th>ArcMail</th><th>Files</th><th>Items</th><th>Share</th><th>Oldest</th><th>Waiting</th><th class="l">Flavour</th></tr></thead>
<tbody>
@QUEUEBEGIN
<tr class="a@FDAYS(7,X)">
<td class="l">@NODE(L,23)</td>
<td>@MSIZE(R,N,.,B,15)</td>
<td>@MSIZE(R,A,.,B,15)</td>
<td>@MSIZE(R,F,.,B,15)</td>
<td>@CFILES(R,NAF,8)</td>
<td>@PERCENT%</td>
<td>@FROMDAY</td>
<td class="age">@CDAYTIME(8,!)</td>
<td class="l">@PFLAGS</td></tr>
@END
</tbody>
<tfoot><tr><td class="l">@QUEUE nodes</td>
<td>@TSIZE(R,N,.,B,15)</td>
<td>@TSIZE(R,A,.,B,15)</td>
<td>@TSIZE(R,F,.,B,15)</td>
<td>@TFILES(R,NAF,8)</td>
<td>100%</td><td></td><td></td><td></td></tr></tfoot>
</table>
<p class="note">Sizes in bytes. Rows in red: the oldest mail of the node waits for more than 7 days.</p>
@END
<h2>Drives</h2>
<table>
<thead><tr><th class="l">Drive</th><th class="l">Label</th><th class="l">File system</th><th>Size MB</th><th>Free MB</th><th>Free</th></tr></thead>
<tbody>
@DRVINFOBEGIN(*)
<tr><td class="l">@DLETTER:</td><td class="l">@DLABEL</td><td class="l">@DFS</td><td>@DSIZE(R,.,M,12)</td><td>@DFREE(R,.,M,12)</td><td>@DPERCENT</td></tr>
@END
</tbody>
</table>
<p class="note">Made by Vantor @VERSION.</p>
</body>
</html>
